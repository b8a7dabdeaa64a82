/*
 * Plays tweens, alone or nested in sequences. `runs` owns them, while a `Tween` is a weak handle
 * that may outlast its run. On each update `updateTweens` advances the elapsed time of the
 * outermost runs, `seek` works out the round and the time within it, and `playRound` applies the
 * value and seeks the steps in turn. A tween placed in a sequence is dropped from `runs` and lives
 * on among the sequence's steps.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <limits>

#include "engine/base/log.h"

namespace engine {

namespace detail {

struct TweenRun {
    struct Step {
        double start;
        std::shared_ptr<TweenRun> run;
    };

    Ref<Entity> target;
    std::function<tween::Apply()> begin;  ///< empty for a sequence
    tween::Apply apply;
    std::function<void()> onComplete;
    std::vector<Step> steps;

    double delay = 0, length = 0, elapsed = 0;
    // Where the latest appended step or wait starts, and so where `join` puts the next step.
    double lastAppended = 0;
    int rounds = 1, round = 0;
    Ease ease = Ease::OutQuad;
    bool realTime = false;
    bool finished = false;  ///< for a step, until its sequence's next round
    bool killed = false;
    bool isStep = false;

    bool isOver() const { return finished || killed || !target; }
    /// Within a sequence an endless tween plays one round.
    double total() const { return delay + length * std::max(rounds, 1); }

    /// `outermost` is the tween that the frame loop runs; a callback may end it at any moment.
    void seek(double time, const TweenRun& outermost) {
        if (isOver() || time < delay) return;
        const bool ends = (rounds != Tween::Forever || isStep) && time >= total();
        time -= delay;
        // Length 2 and time 5 give round 2, with 1 s of it played. An endless tween of no length
        // stays in round 0.
        const int reached = ends ? std::max(rounds, 1) - 1 : length > 0 ? toInt(time / length) : 0;
        // The round being left is played to its end first, so its final values and callbacks are
        // not missed. Rounds that fall wholly within one update are not played one by one.
        if (reached > round) {
            round = reached;
            playRound(Whole, outermost);
            if (outermost.isOver()) return;
            rewindSteps();
        }
        playRound(ends ? Whole : time - length * round, outermost);
        if (ends && !outermost.isOver()) finish();
    }

    void playRound(double time, const TweenRun& outermost) {
        if (begin) {
            // Made on first play, after any delay and earlier steps, and kept for later rounds, so
            // that they start from the same values.
            if (!apply) apply = begin();
            apply(time >= length ? 1 : eased(ease, static_cast<float>(time / length)));
        }
        for (std::size_t index = 0; index < steps.size() && !outermost.isOver(); ++index) {
            // A copy, since a callback may add steps and move the list while this one is played.
            const Step step = steps[index];
            step.run->seek(time - step.start, outermost);
        }
    }

    void rewindSteps() {
        // Last to first, so that where two steps change the same value, the start of the earlier
        // one is put back last.
        for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
            TweenRun& run = *step->run;
            run.finished = false;
            run.round = 0;
            if (run.apply && !run.isOver()) run.apply(0);
            run.rewindSteps();
        }
    }

    void finish() {
        if (isOver()) return;
        finished = true;
        // A copy, since the callback may replace itself.
        if (const std::function<void()> callback = onComplete) callback();
    }

    template <class Work>
    void attempt(Work work) {
        bool succeeded = false;
        guarded([&] {
            work();
            succeeded = true;
        });
        // A tween that throws is killed, so it does not fail again on every update.
        if (!succeeded) killed = true;
    }

    void complete() {
        if (isOver()) return;
        // Makes the current round the last, which gives an endless tween an end too. With `round`
        // at 1, `rounds` becomes 2.
        rounds = round + 1;
        attempt([&] { seek(Whole, *this); });
    }

    // Infinite, so it stays past every end, whatever delays and step starts are subtracted on the
    // way down.
    static constexpr double Whole = std::numeric_limits<double>::infinity();
};

}  // namespace detail

namespace {

using detail::TweenRun;

std::vector<std::shared_ptr<TweenRun>> runs;

// Negative values and NaN become 0 and infinity becomes the largest float, so lengths stay finite.
double validSeconds(float seconds) { return seconds > 0 ? std::min(seconds, std::numeric_limits<float>::max()) : 0; }

std::vector<std::shared_ptr<TweenRun>> runsOf(Ref<Entity> target) {
    std::vector<std::shared_ptr<TweenRun>> found;
    std::ranges::copy_if(runs, std::back_inserter(found), [&](const std::shared_ptr<TweenRun>& run) {
        if (run->isOver() || run->isStep) return false;
        const Ref<Component> component = run->target.as<Component>();
        return run->target == target || (component && &component->object() == target.get());
    });
    return found;
}

void place(TweenRun& sequence, std::shared_ptr<TweenRun> step, double start) {
    if (!step || step->isStep || step.get() == &sequence) return;
    step->isStep = true;
    // The step's total is taken now, so its delay and loops have to be set before it is added.
    sequence.length = std::max(sequence.length, start + step->total());
    sequence.steps.push_back({start, std::move(step)});
}

}  // namespace

Tween Tween::delay(float seconds) const {
    if (auto run = run_.lock()) run->delay = validSeconds(seconds);
    return *this;
}

Tween Tween::ease(Ease ease) const {
    if (auto run = run_.lock()) run->ease = ease;
    return *this;
}

Tween Tween::loops(int rounds) const {
    if (auto run = run_.lock()) run->rounds = rounds < 0 ? Forever : std::max(rounds, 1);
    return *this;
}

Tween Tween::realTime() const {
    if (auto run = run_.lock()) run->realTime = true;
    return *this;
}

Tween Tween::onComplete(std::function<void()> callback) const {
    if (auto run = run_.lock()) run->onComplete = std::move(callback);
    return *this;
}

Tween Tween::append(Tween step) const {
    if (auto run = run_.lock()) run->lastAppended = run->length;
    return join(step);
}

Tween Tween::join(Tween step) const {
    if (auto run = run_.lock()) {
        place(*run, step.run_.lock(), run->lastAppended);
    } else {
        step.kill();
    }
    return *this;
}

Tween Tween::wait(float seconds) const {
    // At length 2, waiting 1 s sets `lastAppended` to 2 and the length to 3, so a step joined next
    // starts together with the wait.
    if (auto run = run_.lock()) run->lastAppended = std::exchange(run->length, run->length + validSeconds(seconds));
    return *this;
}

Tween Tween::call(std::function<void()> callback) const {
    auto run = run_.lock();
    // An empty sequence finishes as soon as it is reached, which is what runs the callback.
    return run ? append(tween::sequence(run->target).onComplete(std::move(callback))) : *this;
}

bool Tween::isRunning() const {
    auto run = run_.lock();
    return run && !run->isOver();
}

void Tween::complete() const {
    if (auto run = run_.lock()) run->complete();
}

void Tween::kill() const {
    if (auto run = run_.lock()) run->killed = true;
}

Tween tween::start(Ref<Entity> target, float seconds, std::function<Apply()> begin) {
    if (!target) return {};
    runs.push_back(std::make_shared<TweenRun>(
        TweenRun{.target = target, .begin = std::move(begin), .length = validSeconds(seconds)}));
    return Tween(runs.back());
}

Tween tween::sequence(Ref<Entity> target) { return start(target, 0, {}); }

void tween::complete(Ref<Entity> target) {
    for (const auto& run : runsOf(target)) run->complete();
}

void tween::kill(Ref<Entity> target) {
    for (const auto& run : runsOf(target)) run->killed = true;
}

void updateTweens(float seconds, float realSeconds) {
    // Tweens that a callback starts wait for the next frame.
    for (std::size_t index = 0, count = runs.size(); index < count; ++index) {
        // The reference holds even if a callback starts a tween and `runs` reallocates, since
        // entries are erased only after the loop.
        TweenRun& run = *runs[index];
        if (run.isStep) continue;
        run.elapsed += run.realTime ? realSeconds : seconds;
        run.attempt([&] { run.seek(run.elapsed, run); });
    }
    std::erase_if(runs, [](const std::shared_ptr<TweenRun>& run) { return run->isOver() || run->isStep; });
}

}  // namespace engine
