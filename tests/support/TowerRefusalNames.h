#pragma once

#include <string>

#include "core/TowerActionRefusal.h"

// The reason of a refusal by name ("" when the action may run), so expectations read as the reason.
inline std::string ReasonOf(const TowerActionCheck& check) {
    return check ? TowerActionRefusalReasonMethods::GetStringOfType(check->reason) : std::string();
}
