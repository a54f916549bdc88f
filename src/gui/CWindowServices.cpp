#include "gui/CWindowServices.h"

#include "io/CFileFormat.h"
#include "platform/IImageDecoder.h"

CWindowServices::CWindowServices() : m_measure(m_styles) {
    RegisterAllFileFormats();
    InstallImageDecoder(&m_decoder);
}

CWindowServices::~CWindowServices() { InstallImageDecoder(nullptr); }
