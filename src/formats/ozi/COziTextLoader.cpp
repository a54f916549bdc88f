#include "formats/ozi/COziTextLoader.h"

#include "formats/TextMatch.h"
#include "formats/ozi/OziFields.h"
#include "geo/DatumConversion.h"
#include "io/CErrorLog.h"
#include "model/CMap.h"
#include "platform/IStatusSink.h"
#include "platform/JobFlags.h"

bool COziTextLoader::Detect(const char* data, uint32_t size) {
    return CheckTextEncoding(data, size, true) && HasPrefixNoCase(data, data + size, m_signature);
}

bool COziTextLoader::Load(const char* data, uint32_t size, const std::string& path, CMap& map) {
    if (!CheckTextEncoding(data, size, false)) return false;
    m_data = data;
    m_path = path;
    m_line = 1;
    m_datum = EDatum::Unsupported;
    m_file.emplace(map, path);
    SetProgress(0);

    const char* const end = data + size;
    int progress = 0;
    for (const char* pos = data; pos < end && !IsStopRequested();) {
        const char* const next = NextLine(pos, end);
        if (*pos != '\r' && *pos != '\n') {
            if (m_line == 2) m_datum = ReadOziDatum(pos, next);
            if (m_line >= m_firstDataLine) {
                DataLine(pos, next);
                if (m_line == m_firstDataLine) map.headerEnd = Offset(pos);
            }
        }
        if (next[-1] == '\n') ++m_line;
        const int consumed = static_cast<int>(static_cast<double>(next - data) * 50 / size + 0.5);
        if (consumed != progress) SetProgress(progress = consumed);
        pos = next;
    }
    SetProgress(50);
    EndOfData(end);

    switch (m_datum) {
    case EDatum::Unsupported:
        ErrorLog().Warning("Some unsupported datum is used. No datum conversion performed.");
        break;
    case EDatum::Pulkovo1942:
        ErrorLog().Message("Performing datum conversion to WGS84...");
        ConvertMapDatum(map, EDatum::Pulkovo1942, 0);
        break;
    case EDatum::Wgs84:
        break;
    }
    m_file->HandOver();
    map.noHeader = true;
    return true;
}
