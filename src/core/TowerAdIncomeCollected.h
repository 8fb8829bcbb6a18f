#pragma once

// What collecting an ad income paid out.
struct TowerAdIncomeCollected {
    double money = 0.0;
    int gems = 0;
};
