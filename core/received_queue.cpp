/*
 * Holds received messages in one line per connection and hands them to the handler from a timer,
 * one connection after another. push appends to a connection's line, and it puts the connection at
 * the back of turns_ when that line was empty. takeNext takes the oldest text of the front
 * connection, then sends that connection to the back if it has more. tick restarts the timer
 * before handling anything, then works off messages within the budget. While its line holds texts,
 * a connection appears in turns_ exactly once, and size_ and bytes_ are the sums of every line's
 * load.
 */
#include "core/received_queue.h"

namespace core {

// lastHandled_ starts one tick in the past, so the first push finds a full interval gone and
// starts the timer at 0. Example: tickMs 50 at time 1000 gives 950, and since is 50.
ReceivedQueue::ReceivedQueue(Scheduler &scheduler, int tickMs, Handler handler, QueueLimits limits, TickBudget budget)
    : scheduler_(scheduler), tickMs_(tickMs), handler_(std::move(handler)), limits_(limits), budget_(budget),
      timer_(scheduler.makeTimer([this] { tick(); })), lastHandled_(scheduler.nowMs() - tickMs)
{
}

bool ReceivedQueue::push(std::uint64_t from, std::string text)
{
    const auto found = lines_.find(from);
    const Load load = found == lines_.end() ? Load{} : found->second.load;
    // The check uses the totals after this message: with a limit of 3 messages and 3 waiting, the
    // push is refused.
    if (load.messages + 1 > limits_.messages || load.bytes + text.size() > limits_.bytes)
        return false;
    // The line is created only after the check passes, so a refused push leaves no empty line
    // behind.
    Line &line = found != lines_.end() ? found->second : lines_[from];
    if (line.texts.empty())
        turns_.push_back(from);
    ++line.load.messages;
    line.load.bytes += text.size();
    ++size_;
    bytes_ += text.size();
    line.texts.push_back(std::move(text));
    // A running timer is left alone, so a burst cannot push the next tick back. An idle one waits
    // out the rest of the interval: last tick at 1000, push at 1020, tickMs 50, so it starts at
    // 30.
    if (!timer_->isActive()) {
        const auto since = scheduler_.nowMs() - lastHandled_;
        timer_->start(since >= tickMs_ ? 0 : int(tickMs_ - since));
    }
    return true;
}

void ReceivedQueue::dropFrom(std::uint64_t from)
{
    const auto found = lines_.find(from);
    if (found == lines_.end())
        return;
    size_ -= found->second.load.messages;
    bytes_ -= found->second.load.bytes;
    lines_.erase(found);
    // Stopping an empty queue's timer keeps tick from firing with nothing to do.
    std::erase(turns_, from);
    if (turns_.empty())
        timer_->stop();
}

bool ReceivedQueue::hasRoomFor(std::uint64_t from, std::size_t bytes) const
{
    const Load load = loadFrom(from);
    return load.messages < limits_.messages && load.bytes + bytes <= limits_.bytes;
}

ReceivedQueue::Load ReceivedQueue::loadFrom(std::uint64_t from) const
{
    const auto found = lines_.find(from);
    return found == lines_.end() ? Load{} : found->second.load;
}

// turns_ must not be empty. Each connection in it has a line with at least one text.
ReceivedQueue::Entry ReceivedQueue::takeNext()
{
    const std::uint64_t from = turns_.front();
    turns_.pop_front();
    const auto found = lines_.find(from);
    Line &line = found->second;
    Entry entry{from, std::move(line.texts.front())};
    line.texts.pop_front();
    --size_;
    bytes_ -= entry.text.size();
    if (line.texts.empty()) {
        lines_.erase(found);
    } else {
        --line.load.messages;
        line.load.bytes -= entry.text.size();
        turns_.push_back(from);  // its next message waits for the others' turns
    }
    return entry;
}

void ReceivedQueue::tick()
{
    if (turns_.empty()) {
        timer_->stop();
        return;
    }
    const std::int64_t start = scheduler_.nowMs();
    lastHandled_ = start;
    // What this tick leaves waits for the next, also when a handler throws.
    timer_->start(tickMs_);
    std::size_t handled = 0;
    // The first message is always handled; after it, the loop stops at budget.messages or once
    // workMs have passed. The default budget handles exactly one message per tick.
    while (!turns_.empty()
           && (handled == 0 || (handled < budget_.messages && scheduler_.nowMs() - start < budget_.workMs))) {
        const Entry entry = takeNext();
        ++handled;
        // The timer stops before the handler runs. A push from inside the handler then finds an
        // idle timer and starts it with whatever remains of this tick's interval.
        if (turns_.empty())
            timer_->stop();
        handler_(entry);
    }
}

}  // namespace core
