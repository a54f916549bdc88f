#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CRgn;

// What the object properties dialog shows of one region: its title, the labelled field
// texts, and where its source text lies. Made under the map lock; reading the source
// text needs no lock, as it works on copies.
class CObjectProperties {
public:
    struct SField {
        std::string label;  // "Type:", "Label:", ...
        std::string value;  // UTF-8
    };

    // The label is decoded from the map's code page.
    CObjectProperties(const CRgn& rgn, unsigned codePage);

    const std::string& Title() const { return m_title; }
    const std::vector<SField>& Fields() const { return m_fields; }
    // The region's text from its file as UTF-8 with '\n' line ends, or the reason there
    // is none; empty when its end offset lies below its file offset (size unknown).
    std::string ReadSourceText() const;

private:
    std::string m_title;
    std::vector<SField> m_fields;
    bool m_hasFile = false;
    std::string m_path;
    uint32_t m_fileOffset = 0;
    uint32_t m_endOffset = 0;
    unsigned m_codePage = 0;
};
