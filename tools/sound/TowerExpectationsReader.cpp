/*
 * Copies only the checks a description names; an absent key leaves that expectation at its
 * default.
 */
#include "TowerExpectationsReader.h"

TowerSoundExpectations TowerExpectationsReader::Read(const TowerDescriptionJson& in) {
    in.AllowOnly({"length", "band", "maxLoudness"});
    TowerSoundExpectations expect;
    if (in.Has("length")) {
        const auto& range = in.Value("length");
        // The size is tested before the elements, so neither index can run past the list.
        if (!range.is_array() || range.size() != 2 || !range[0].is_number() || !range[1].is_number()) {
            in.Fail("\"length\" must be [shortest, longest] in seconds");
        }
        expect.minSeconds = range[0].get<double>();
        expect.maxSeconds = range[1].get<double>();
    }
    if (in.Has("band")) {
        const auto band = in.Child("band");
        band.AllowOnly({"from", "to", "share"});
        // All three fields are required once "band" is present. Braces evaluate left to right, so
        // an absent "from" is reported first.
        expect.band = TowerBandExpectation{band.RequiredNumber("from"), band.RequiredNumber("to"),
                                           band.RequiredNumber("share")};
    }
    if (in.Has("maxLoudness")) {
        expect.maxLoudnessLufs = in.RequiredNumber("maxLoudness");
    }
    return expect;
}
