// Anything that survives a save derives from ReconObject and performs its transfers in Reconstitute.
#pragma once

#include <cstdint>

class ReconStream;

class ReconObject {
public:
    virtual ~ReconObject() = default;
    // The base transfers nothing.
    virtual void Reconstitute(ReconStream& stream, uint32_t version);
    // The four-character code the record is stored under.
    virtual uint32_t TypeTag() const;
};
