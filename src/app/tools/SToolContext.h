#pragma once

#include "app/IObjectDialogs.h"
#include "app/tools/CDragState.h"
#include "app/tools/IAffineDialog.h"

class CAffineState;
class CHitTester;
class CMap;
class CMapView;
class CSelection;
class CUndoStack;
class IToolHost;

// What every tool works on: the document, its view, selection and history, the window,
// the shared drag and the dialogs the tools open.
struct SToolContext {
    CMap& map;
    CMapView& view;
    CSelection& selection;
    CUndoStack& history;
    CHitTester& hits;
    CAffineState& affine;
    IToolHost& host;
    CDragState drag;
    IObjectDialogs* objectDialogs;
    IAffineDialog* affineDialog;
};
