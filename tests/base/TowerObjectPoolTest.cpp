/*
 * Checks that the pool hands out a returned object before generating a new one, and cannot be
 * built without a generator.
 */
#include "base/TowerObjectPool.h"

#include <gtest/gtest.h>

namespace {
struct Step {
    int value = 0;
};
}  // namespace

TEST(TowerObjectPool, ReusesGivenBackObjectsAndGeneratesOtherwise) {
    int generated = 0;
    TowerObjectPool<Step> pool([&] {
        ++generated;
        return std::make_unique<Step>();
    });
    auto first = pool.GetPoolObject();
    EXPECT_EQ(generated, 1);
    first->value = 42;
    // Ownership moves into the pool next, so the address is kept to recognise the object.
    Step* raw = first.get();
    pool.PutPoolObject(std::move(first));
    auto again = pool.GetPoolObject();
    EXPECT_EQ(again.get(), raw);
    EXPECT_EQ(again->value, 42) << "the pool does not reset objects";
    // The returned object is out again, so the pool must generate.
    auto second = pool.GetPoolObject();
    EXPECT_EQ(generated, 2);
    EXPECT_NE(second.get(), raw);
}

TEST(TowerObjectPool, MissingGeneratorIsAnError) {
    EXPECT_THROW(TowerObjectPool<Step>(nullptr), TowerError);
}
