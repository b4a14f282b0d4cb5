/*
 * Keeps the messages from every connection in one FIFO and hands them to the handler one per tick.
 * loads_ counts each connection's share; push checks it, and it shrinks as messages leave. Only a
 * push onto an idle queue starts the timer.
 */
#include "wire/received_queue.h"

#include <algorithm>

namespace wire {

ReceivedQueue::ReceivedQueue(Scheduler &scheduler, int tickMs, Handler handler, QueueLimits limits)
    : scheduler_(scheduler), tickMs_(tickMs), handler_(std::move(handler)), limits_(limits),
      timer_(scheduler.makeTimer([this] { tick(); })), lastHandled_(scheduler.nowMs() - tickMs)
{
}

bool ReceivedQueue::push(std::uint64_t from, std::string text)
{
    Load &load = loads_[from];
    if (load.messages + 1 > limits_.messages || load.bytes + text.size() > limits_.bytes) {
        // Drops the empty Load that operator[] made for a new connection.
        if (load.messages == 0)
            loads_.erase(from);
        return false;
    }
    ++load.messages;
    load.bytes += text.size();
    bytes_ += text.size();
    entries_.push_back({from, std::move(text)});
    if (!timer_->isActive()) {
        const auto since = scheduler_.nowMs() - lastHandled_;
        // Keeps handlings a tick apart. With tickMs 100, a message arriving 40 ms after the last
        // handling waits 60 ms, and one arriving after 150 ms waits 0.
        timer_->start(since >= tickMs_ ? 0 : int(tickMs_ - since));
    }
    return true;
}

void ReceivedQueue::forget(const Entry &entry)
{
    bytes_ -= entry.text.size();
    const auto load = loads_.find(entry.from);
    if (--load->second.messages == 0)
        loads_.erase(load);
    else
        load->second.bytes -= entry.text.size();
}

void ReceivedQueue::dropFrom(std::uint64_t from)
{
    const auto load = loads_.find(from);
    if (load == loads_.end())
        return;
    bytes_ -= load->second.bytes;
    loads_.erase(load);
    std::erase_if(entries_, [from](const Entry &e) { return e.from == from; });
    if (entries_.empty())
        timer_->stop();
}

bool ReceivedQueue::hasRoomFor(std::uint64_t from) const
{
    const Load load = loadFrom(from);
    return load.messages < limits_.messages && load.bytes + limits::kMessageBytes <= limits_.bytes;
}

ReceivedQueue::Load ReceivedQueue::loadFrom(std::uint64_t from) const
{
    const auto load = loads_.find(from);
    return load == loads_.end() ? Load{} : load->second;
}

void ReceivedQueue::tick()
{
    if (entries_.empty()) {
        timer_->stop();
        return;
    }
    // The entry is taken out, counted out and the timer set before the handler runs, so a push or
    // drop from the handler never meets this entry.
    Entry entry = std::move(entries_.front());
    entries_.pop_front();
    forget(entry);
    lastHandled_ = scheduler_.nowMs();
    if (entries_.empty())
        timer_->stop();
    else
        timer_->start(tickMs_);
    handler_(entry);
}

}  // namespace wire
