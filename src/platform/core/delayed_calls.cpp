/*
 * Keeps the pending calls in one unsorted list and runs those that are due when Run is called. Add
 * numbers its entries in rising order; the number settles ties in time and also identifies an
 * entry when the list has changed under a running pass.
 */
#include "platform/core/delayed_calls.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/log/log.h"

namespace pf {

void DelayedCalls::Add(Component* owner, const std::string& method, double at, float repeatRate) {
    entries_.push_back({Ref<Component>(owner), method, at, repeatRate, nextOrder_++});
}

void DelayedCalls::Cancel(const Component* owner, const std::string* method) {
    for (auto& entry : entries_) {
        if (entry.owner.get() == owner && (method == nullptr || entry.method == *method)) {
            entry.cancelled = true;
        }
    }
    std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
}

bool DelayedCalls::IsInvoking(const Component* owner, const std::string* method) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return !e.cancelled && e.owner.get() == owner && (method == nullptr || e.method == *method);
    });
}

void DelayedCalls::Run(double now) {
    if (entries_.empty()) return;
    // Due calls in the order they fall due; calls added meanwhile wait for the next frame.
    std::vector<Entry> due;
    for (auto& e : entries_) {
        if (!e.cancelled && e.at <= now) due.push_back(e);
    }
    if (due.empty()) return;
    std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
        return a.at != b.at ? a.at < b.at : a.order < b.order;
    });
    // A called method may add or cancel calls, which shifts entries_, so the pass walks its own
    // copies and looks each entry up again by its number.
    for (const auto& d : due) {
        auto it = std::find_if(entries_.begin(), entries_.end(),
                               [&](const Entry& e) { return e.order == d.order; });
        if (it == entries_.end() || it->cancelled) continue;  // cancelled by an earlier call
        // Rescheduled or removed before the call, so the method can cancel its own repeat. A late
        // entry runs once per pass: due at 1.0 with a repeat of 0.5, a pass at 2.2 calls it once
        // and leaves 1.5 for the next pass.
        if (it->repeat > 0) {
            it->at += it->repeat;
        } else {
            entries_.erase(it);
        }
        Component* owner = d.owner.get();
        if (owner == nullptr) continue;
        if (!owner->CallMethod(d.method)) {
            Log::Warning("Trying to Invoke method: " + owner->name() + "." + d.method +
                         " couldn't be called.");
        }
    }
    std::erase_if(entries_, [](const Entry& e) { return e.cancelled || !e.owner; });
}

}  // namespace pf
