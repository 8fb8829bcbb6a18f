/*
 * Finds a part's parameter by its exact name, giving null when none matches.
 */
#include "TowerArtPart.h"

const TowerArtPart::Param* TowerArtPart::FindParam(const std::string& paramName) const {
    for (const Param& param : params) {
        if (param.name == paramName) {
            return &param;
        }
    }
    return nullptr;
}
