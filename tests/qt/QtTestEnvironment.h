#pragma once

#include "qt/CQtStyles.h"

// The drawing objects of the Qt tests, made once after the application object.
CQtStyles& TestStyles();
