#pragma once

#include <functional>

#include "engine/Event.h"

namespace engine {

// A value that tells its subscribers: a new subscriber receives the current value at once,
// a change notifies every subscriber inside Set, and setting an equal value notifies nobody.
template <typename T>
class Observable {
  public:
    explicit Observable(T initial = T{}) : value_(initial) {}

    const T& Value() const { return value_; }

    void Set(T value) {
        if (value == value_) return;
        value_ = value;
        changed_.Raise(value_);
    }

    [[nodiscard]] Subscription Subscribe(std::function<void(T)> handler) {
        handler(value_);
        return changed_.Subscribe(std::move(handler));
    }

  private:
    T value_;
    Event<T> changed_;
};

using ObservableInt = Observable<int>;
using ObservableFloat = Observable<float>;

}  // namespace engine
