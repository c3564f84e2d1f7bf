/*
 * Moves the by-value item into the base part of BloodCharm.
 */
#include "Equipment.h"

#include <utility>

BloodCharm& BloodCharm::operator=(Equipment item) {
    static_cast<Equipment&>(*this) = std::move(item);
    return *this;
}
