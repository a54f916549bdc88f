#include "qt/CQtImageDecoderReader.h"

#include "qt/CQtImageDecoderMessages.h"

bool CQtImageDecoderReader::Allocate() {
    const CQtImageDecoderMessages routed;
    return m_reader->Allocate();
}

EImageStatus CQtImageDecoderReader::Decode(const std::function<bool()>& stopRequested) {
    const CQtImageDecoderMessages routed;
    return m_reader->Decode(stopRequested);
}

bool CQtImageDecoderReader::ConvertRows(int first, int count) {
    const CQtImageDecoderMessages routed;
    return m_reader->ConvertRows(first, count);
}
