#pragma once

// Reads the fields of one line as scanf reads "%d", "%f" and literal characters, but in
// the C locale whatever the process's locale is, and never past the line's end.
class CFieldScanner {
public:
    CFieldScanner(const char* pos, const char* end) : m_pos(pos), m_end(end) {}

    // "%d": blanks, an optional sign, decimal digits. Values beyond int saturate.
    bool Int(int& value);
    // "%f": blanks, then a decimal or exponent number, "inf" or "nan".
    bool Float(float& value);
    bool Double(double& value);
    // A literal of the format: the next character must be c.
    bool Literal(char c);

private:
    void SkipBlanks();
    template <class T>
    bool Number(T& value);

    const char* m_pos;
    const char* const m_end;
};
