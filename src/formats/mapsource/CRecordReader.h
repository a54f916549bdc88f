#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Little-endian reads inside one record of a binary file. Every read checks the room
// left first and fails without moving when the record is too short for it.
class CRecordReader {
public:
    CRecordReader(const uint8_t* begin, const uint8_t* end) : m_pos(begin), m_end(end) {}

    size_t Remaining() const { return static_cast<size_t>(m_end - m_pos); }

    bool Skip(size_t count) {
        if (count > Remaining()) return false;
        m_pos += count;
        return true;
    }

    bool ReadU32(uint32_t& value) {
        if (Remaining() < 4) return false;
        value = static_cast<uint32_t>(m_pos[0]) | static_cast<uint32_t>(m_pos[1]) << 8 |
                static_cast<uint32_t>(m_pos[2]) << 16 | static_cast<uint32_t>(m_pos[3]) << 24;
        m_pos += 4;
        return true;
    }

    bool ReadI32(int32_t& value) {
        uint32_t bits = 0;
        if (!ReadU32(bits)) return false;
        value = static_cast<int32_t>(bits);
        return true;
    }

    // A NUL-terminated string. Without a NUL the text is the rest of the record, the
    // reader stands at its end and the result is false.
    bool ReadCString(std::string& text) {
        const uint8_t* nul = m_pos;
        while (nul < m_end && *nul != 0) ++nul;
        text.assign(reinterpret_cast<const char*>(m_pos), reinterpret_cast<const char*>(nul));
        if (nul == m_end) {
            m_pos = m_end;
            return false;
        }
        m_pos = nul + 1;
        return true;
    }

private:
    const uint8_t* m_pos;
    const uint8_t* const m_end;
};
