// A vector that saves itself as one record: a 32-bit element count, then every element. Only the element
// kinds that are stored have a Reconstitute (relationship values here, slot descriptors in SlotDescriptor).
#pragma once

#include <cstdint>
#include <vector>

#include "sim/save/ReconObject.h"

using RelInt = int32_t;

template <typename T>
class ReconVector : public ReconObject, public std::vector<T> {
public:
    using std::vector<T>::vector;
    void Reconstitute(ReconStream& stream, uint32_t version) override;
    uint32_t TypeTag() const override;
};

template <>
void ReconVector<RelInt>::Reconstitute(ReconStream& stream, uint32_t version);
template <>
uint32_t ReconVector<RelInt>::TypeTag() const;
