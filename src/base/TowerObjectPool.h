#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "base/TowerError.h"

// An unbounded pool of reusable objects of one kind. It does not reset what it hands out:
// the caller resets an object after taking it. Main thread only.
template <typename T>
class TowerObjectPool {
  public:
    using Generator = std::function<std::unique_ptr<T>()>;

    explicit TowerObjectPool(Generator generator) : generate(std::move(generator)) {
        if (!generate) {
            throw TowerError("TowerObjectPool - generator is missing");
        }
    }

    std::unique_ptr<T> GetPoolObject() {
        if (free.empty()) {
            return generate();
        }
        std::unique_ptr<T> object = std::move(free.back());
        free.pop_back();
        return object;
    }

    void PutPoolObject(std::unique_ptr<T> object) {
        if (object) {
            free.push_back(std::move(object));
        }
    }

    std::size_t CountFree() const { return free.size(); }

  private:
    Generator generate;
    std::vector<std::unique_ptr<T>> free;
};
