/*
 * Appending and taking share one mutex; taking swaps the whole list out, leaving the queue empty
 * for new reports.
 */
#include "ads/TowerAdCallbackQueue.h"

void TowerAdCallbackQueue::Push(TowerAdCallback callback) {
    const std::lock_guard lock(mutex);
    callbacks.push_back(std::move(callback));
}

std::vector<TowerAdCallback> TowerAdCallbackQueue::TakeAll() {
    const std::lock_guard lock(mutex);
    std::vector<TowerAdCallback> taken;
    taken.swap(callbacks);
    return taken;
}
