#pragma once

#include "models/dto/synchronization_response.h"

#include <QString>

#include <optional>

// Whether a downloaded catalog can be stored as a whole: no table repeats a key (an id, or the
// unique pairs of list versions and their entries) and every reference names a row of the same
// catalog. Storing a catalog that breaks this would replace rows silently and leave entries
// pointing at rows that no longer exist.
namespace CatalogCheck {

// The first problem found, in words for the log; none for a sound catalog.
std::optional<QString> problemIn(const SynchronizationData &data);

} // namespace CatalogCheck
