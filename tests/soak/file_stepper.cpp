/*
 * Lets a program run from one file change to the next. The kernel sends it SIGSTOP with each
 * inotify event; step sends SIGCONT until an event can be read.
 */
#include "soak/file_stepper.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <csignal>

namespace test {

namespace fs = std::filesystem;

FileStepper::FileStepper(Process& program, const fs::path& folder)
    : program_(program), events_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    // F_SETOWN and F_SETSIG direct the signal to the program, as SIGSTOP in place of the usual
    // SIGIO.
    if (events_ < 0 || fcntl(events_, F_SETFL, O_NONBLOCK | O_ASYNC) != 0 ||
        fcntl(events_, F_SETOWN, program.id()) != 0 || fcntl(events_, F_SETSIG, SIGSTOP) != 0) {
        throw std::system_error(errno, std::generic_category(), "inotify");
    }
    watch(folder);
}

FileStepper::~FileStepper() {
    // Signals go off before SIGCONT, or a later change would halt the program again with nobody to
    // wake it.
    fcntl(events_, F_SETFL, O_NONBLOCK);
    close(events_);
    program_.signal(SIGCONT);
}

void FileStepper::watch(const fs::path& folder) {
    // A watch does not reach into subfolders, so each gets its own.
    folders_[inotify_add_watch(events_, folder.c_str(), IN_CREATE | IN_MODIFY | IN_MOVED_TO | IN_DELETE)] = folder;
    std::error_code gone;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, gone)) {
        if (entry.is_directory(gone)) watch(entry);
    }
}

FileStepper::Step FileStepper::step(float seconds) {
    Step step = Nothing;
    const auto changed = [&] {
        if ((step = takeEvents()) != Nothing) return true;
        // Sent again and again, since a halt may arrive after its event has been taken.
        program_.signal(SIGCONT);
        pollfd waiting{events_, POLLIN};
        poll(&waiting, 1, 20);
        return (step = takeEvents()) != Nothing;
    };
    return eventually(changed, seconds) ? step : Nothing;
}

FileStepper::Step FileStepper::takeEvents() {
    Step step = Nothing;
    alignas(inotify_event) char buffer[1 << 14];
    const ssize_t size = read(events_, buffer, sizeof buffer);
    for (ssize_t at = 0; at < size;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        at += static_cast<ssize_t>(sizeof *event + event->len);
        if ((event->mask & IN_CREATE) && (event->mask & IN_ISDIR)) watch(folders_[event->wd] / event->name);
        // Relies on the order of the enum: a batch with both writes and a rename counts as
        // ChangedNames. With nothing to read, size is -1 and the loop is skipped.
        step = std::max(step, event->mask & IN_MODIFY ? Wrote : ChangedNames);
    }
    return step;
}

}  // namespace test
