/*
 * Opens a list of fonts on a side thread and hands them over on request. Work moves a slot from
 * Waiting through Opening to Open; Take and Stop move slots to Taken, which is final. Work records
 * its progress under `mutex_` and signals `changed_`, on which Take and Wait sleep.
 */
#include "platform/sdl/FontsAhead.h"

#include <utility>

namespace tilerise::sdl {

FontsAhead::FontsAhead(std::vector<Font> fonts, std::function<TTF_Font*(const Font&)> open)
    : open_(std::move(open)) {
    for (const Font& font : fonts) slots_.push_back({font});
    // The list is complete before the thread starts. An empty list starts none, so Stop checks
    // before joining.
    if (!slots_.empty()) thread_.emplace([this] { return Work(); });
}

FontsAhead::~FontsAhead() {
    Stop();
}

bool FontsAhead::Work() {
    std::unique_lock lock(mutex_);
    for (Slot& slot : slots_) {
        if (stopping_) break;
        if (slot.state != State::Waiting) continue;
        slot.state = State::Opening;
        const Font font = slot.font;
        // The mutex is released during the opening, so Take can meanwhile strike off later slots.
        lock.unlock();
        TTF_Font* opened = open_(font);
        lock.lock();
        // Slots are neither added nor removed once the thread runs: `slot` is still the one.
        slot.opened = opened;
        slot.state = State::Open;
        ++opened_;
        changed_.notify_all();
    }
    return true;
}

std::optional<FontsAhead::Taken> FontsAhead::Take(int face, int pixelSize, bool fakeBold) {
    std::unique_lock lock(mutex_);
    for (Slot& slot : slots_) {
        const Font& font = slot.font;
        if (font.face != face || font.fakeBold != fakeBold ||
            (!font.anySize && font.pixelSize != pixelSize)) {
            continue;
        }
        // When the list holds duplicates, a later match can still serve.
        if (slot.state == State::Taken) continue;
        if (slot.state == State::Waiting) {
            slot.state = State::Taken;
            return std::nullopt;
        }
        // Waiting releases the mutex, which Work needs to mark the slot Open; an already open slot
        // passes straight through.
        changed_.wait(lock, [&] { return slot.state == State::Open; });
        slot.state = State::Taken;
        return Taken{slot.opened, font.pixelSize};
    }
    return std::nullopt;
}

void FontsAhead::Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] {
        for (const Slot& slot : slots_) {
            if (slot.state == State::Waiting || slot.state == State::Opening) return false;
        }
        return true;
    });
}

int FontsAhead::Opened() {
    std::lock_guard lock(mutex_);
    return opened_;
}

std::vector<TTF_Font*> FontsAhead::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Joined, the thread has made all its writes visible here.
    if (thread_) thread_->Get();
    // With the thread gone and the slots marked Taken below, a second Stop, such as the
    // destructor's, joins nothing and returns an empty list.
    thread_.reset();
    std::vector<TTF_Font*> left;
    for (Slot& slot : slots_) {
        if (slot.state == State::Open && slot.opened) left.push_back(slot.opened);
        slot.state = State::Taken;
        slot.opened = nullptr;
    }
    return left;
}

}  // namespace tilerise::sdl
