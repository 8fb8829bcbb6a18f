#pragma once

// Prizes read as round numbers: whole thousands from 10,000 to 999,000, whole millions from
// 10,000,000 to 999,000,000; anything else stays as it is.
struct TowerPrizeRounding {
    static double Round(double value);
};
