// Character sources for the markup reader: each yields the characters of one tag at a time.
#pragma once

class CharBuffer {
public:
    virtual ~CharBuffer() = default;
    // The next character of the current tag; 0 at the end of the tag or of the input.
    virtual char GetChar() = 0;
    // Moves to the next tag first when between tags; true when no input is left.
    virtual bool AtEnd() = 0;
};

// A character source over a file.
class AttribFileBuffer : public CharBuffer {};
