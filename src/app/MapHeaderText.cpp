#include "app/MapHeaderText.h"

#include "app/CReadOnlyFile.h"
#include "app/TextLines.h"

std::string ReadMapHeaderText(const std::string& path, uint32_t headerEnd, unsigned codePage) {
    std::string bytes;
    switch (ReadFileRange(path, 0, headerEnd, bytes)) {
        case EFileRead::CantOpen: return "Can't open the file.";
        case EFileRead::CantRead: return "Can't read the file.";
        case EFileRead::Ok: break;
    }
    return DecodeFileText(bytes, codePage);
}
