#include "wire/received_queue.h"

#include <algorithm>

namespace wire {

ReceivedQueue::ReceivedQueue(Scheduler &scheduler, int tickMs, Handler handler)
    : scheduler_(scheduler), tickMs_(tickMs), handler_(std::move(handler)),
      timer_(scheduler.makeTimer([this] { tick(); })), lastHandled_(scheduler.nowMs() - tickMs)
{
}

void ReceivedQueue::push(std::uint64_t from, std::string text)
{
    entries_.push_back({from, std::move(text)});
    if (!timer_->isActive()) {
        const auto since = scheduler_.nowMs() - lastHandled_;
        timer_->start(since >= tickMs_ ? 0 : int(tickMs_ - since));
    }
}

void ReceivedQueue::dropFrom(std::uint64_t from)
{
    std::erase_if(entries_, [from](const Entry &e) { return e.from == from; });
    if (entries_.empty())
        timer_->stop();
}

std::size_t ReceivedQueue::countFrom(std::uint64_t from) const
{
    return std::count_if(entries_.begin(), entries_.end(),
                         [from](const Entry &e) { return e.from == from; });
}

void ReceivedQueue::tick()
{
    if (entries_.empty()) {
        timer_->stop();
        return;
    }
    Entry entry = std::move(entries_.front());
    entries_.pop_front();
    lastHandled_ = scheduler_.nowMs();
    if (entries_.empty())
        timer_->stop();
    else
        timer_->start(tickMs_);
    handler_(entry);
}

}  // namespace wire
