/*
 * Stores variables by name and looks them up from the innermost scope outwards.
 */
#include "TowerArtEnvironment.h"

// The parent is borrowed and must outlive this scope.
TowerArtEnvironment::TowerArtEnvironment(const TowerArtEnvironment* parentScope) : parent(parentScope) {}

// Replaces a value in this scope only.
void TowerArtEnvironment::Set(const std::string& name, TowerArtValue value) {
    values[name] = std::move(value);
}

const TowerArtValue* TowerArtEnvironment::Find(const std::string& name) const {
    for (const TowerArtEnvironment* scope = this; scope != nullptr; scope = scope->parent) {
        const auto it = scope->values.find(name);
        if (it != scope->values.end()) {
            return &it->second;
        }
    }
    return nullptr;
}
