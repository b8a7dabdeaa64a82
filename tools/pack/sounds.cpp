/*
 * Reads files of sound recipes and makes an MP3 job of each recipe whose name does not begin with
 * an underscore. When a job runs, a Player substitutes the parameters into the recipe, splits it
 * into words and works through a small grammar: mix() layers chains, chain() strings terms
 * together, and term() reads a bracket, another recipe or a basic sound. Sounds travel as mono
 * float samples at one rate, and sox generates, alters and encodes them. Errors surface at the
 * recipe in which they arose.
 */
#include <fmt/format.h>

#include <algorithm>
#include <cstring>

#include "pack/media.h"
#include "pack/tool.h"

namespace pack {

namespace {

using Samples = std::vector<float>;
using Words = std::vector<std::string>;

constexpr int Rate = 44100;
constexpr int LongestSeconds = 300;
constexpr int DeepestUse = 32;
// 44100 / 200 is 220 samples, about 5 milliseconds.
constexpr std::size_t ClosingFade = Rate / 200;
constexpr float Loudest = 0.95f;

struct Recipe {
    std::string text;
    Value at;
};
using Recipes = std::map<std::string, Recipe>;

std::size_t samplesIn(double seconds) {
    // Written as a negated test so that NaN is refused too, before it reaches the conversion to a
    // whole number.
    if (!(seconds >= 0 && seconds <= LongestSeconds)) throw std::runtime_error("a length is out of range");
    return static_cast<std::size_t>(std::lround(seconds * Rate));
}

// Grows the mix where needed and adds where sounds overlap, so the sum can pass 1 until limited()
// is applied.
void mixInto(Samples& mix, const Samples& sound, std::size_t start) {
    mix.resize(std::max(mix.size(), start + sound.size()));
    for (std::size_t i = 0; i < sound.size(); ++i) mix[start + i] += sound[i];
}

/// Turns a mix down as far as needed for it not to clip.
Samples limited(Samples sound) {
    // Starting at the limit gives a quiet sound the factor 1 and leaves it alone; a peak of 1.9
    // gives 0.5.
    float peak = Loudest;
    for (float sample : sound) peak = std::max(peak, std::abs(sample));
    for (float& sample : sound) sample *= Loudest / peak;
    return sound;
}

/// Without `input`, the effects begin by making a sound. -R makes noise repeatable. The output is
/// named, since the MP3 encoder reads it back and crashes on "-".
std::string runSox(const Samples* input, std::string_view format, const Words& effects) {
    Words command = splitWords(
        fmt::format("sox -R -V1 -r {0} -c 1 {1} -r {0} -c 1 {2} /dev/stdout", Rate, input ? "-t f32 -" : "-n", format));
    command.insert(command.end(), effects.begin(), effects.end());
    // Comes last, so that effects without an end of their own, such as a `synth` with no length,
    // still stop.
    command.insert(command.end(), {"trim", "0", std::to_string(LongestSeconds)});
    if (!input) return runTool(command);
    return runTool(command, {reinterpret_cast<const char*>(input->data()), input->size() * sizeof(float)});
}

/// Up to the first effect, sox takes words for files to read or write, or for commands to run.
void requireEffect(const std::string& word) {
    static const Words known = splitWords(
        "allpass band bandpass bandreject bass bend biquad chorus compand contrast dcshift deemph delay dither "
        "downsample echo echos equalizer fade flanger gain highpass hilbert loudness lowpass mcompand norm overdrive "
        "pad phaser pitch rate repeat reverb reverse riaa silence sinc speed splice stretch synth tempo treble "
        "tremolo trim upsample vad vol");
    if (std::ranges::count(known, word) == 0) throw std::runtime_error(inQuotes(word) + " is not an effect");
}

// `effects` must not be empty. Without `input` its first word has to generate the sound.
Samples withEffects(const Samples* input, const Words& effects) {
    requireEffect(effects.front());
    const std::string bytes = runSox(input, "-t f32", effects);
    Samples sound(bytes.size() / sizeof(float));
    // A sound that fills the whole limit was most likely cut by the `trim` in runSox(), so one of
    // exactly 300 seconds is refused as well.
    if (sound.size() >= samplesIn(LongestSeconds)) throw std::runtime_error("the sound never ends");
    std::copy_n(bytes.data(), sound.size() * sizeof(float), reinterpret_cast<char*>(sound.data()));
    return sound;
}

double numberIn(const std::string& word) {
    const std::optional<float> number = parseFloat(word);
    if (!number) throw std::runtime_error(inQuotes(word) + " is not a number");
    return *number;
}

/// In hertz, of a name such as "A4", "C#5" or "Bb2".
double pitchOf(std::string_view note) {
    // The position of a letter is its distance from C in semitones, with the spaces standing for
    // the black keys: D is at 2, F at 5, A at 9.
    constexpr std::string_view Semitones = "C D EF G A B";
    constexpr int A4 = 4 * 12 + 9;
    const std::size_t step = note.size() < 2 ? Semitones.npos : Semitones.find(note[0]);
    const int shift = step == Semitones.npos ? 0 : (note[1] == '#') - (note[1] == 'b');
    const std::optional<int> octave = step == Semitones.npos ? std::nullopt : parseInt(note.substr(shift ? 2 : 1));
    if (!octave) throw std::runtime_error(inQuotes(note) + " is not a note");
    // For "C#5" that is 60 + 0 + 1 - 57 = 4 semitones above A4, or about 554 hertz.
    return 440 * std::exp2((*octave * 12.0 + static_cast<int>(step) + shift - A4) / 12);
}

/// Plays the recipes of one file.
class Player {
public:
    explicit Player(const Recipes& recipes) : recipes_(recipes) {}

    // Answers a reference into `played_`, which stays valid while other sounds are added, as
    // std::map does not move its entries. A recipe is rendered once for each set of parameters, so
    // a note that returns in a melody costs nothing more.
    const Samples& play(const std::string& name, const Scope& scope, int depth = 0) {
        const auto found = recipes_.find(name);
        if (found == recipes_.end()) throw std::runtime_error("this file has no recipe " + inQuotes(name));
        const Recipe& recipe = found->second;
        const std::string key = name + scope.names.json();
        if (const auto known = played_.find(key); known != played_.end()) return known->second;
        try {
            if (depth > DeepestUse) throw std::runtime_error("the recipe uses itself");
            std::string text = scope.substitute(recipe.text, recipe.at);
            // Done after the substitution, when the brackets of `$(...)` expressions are gone and
            // those left belong to the grammar. The spaces make the signs words of their own, as
            // in `(a;b)`.
            for (const char* sign : {"(", ")", ";", "&"}) text = replaceAll(text, sign, fmt::format(" {} ", sign));
            Reading reading{splitWords(text), 0, scope, depth + 1};
            Samples sound = mix(reading);
            // mix() stops at the end or at a closing bracket that nothing opened.
            if (!reading.peek().empty()) throw std::runtime_error("\"(\" is missing");
            return played_[key] = std::move(sound);
        } catch (const ContentError&) {
            // Already has the place of an inner recipe. ContentError is a runtime_error too, so
            // without this clause the outer recipe would be blamed.
            throw;
        } catch (const std::runtime_error& error) {
            recipe.at.fail(error.what());
        }
    }

private:
    struct Reading {
        Words words;
        std::size_t next;
        const Scope& scope;
        int depth;

        std::string peek() const { return next < words.size() ? words[next] : ""; }
        // The increment is part of the condition, so the word is consumed only on a match; the new
        // index is above 0 and thus true.
        bool accept(std::string_view word) { return peek() == word && ++next; }
        /// Up to the next sign of the grammar.
        Words phrase() {
            Words taken;
            while (peek() != "" && peek() != ")" && peek() != ";" && peek() != "&") taken.push_back(words[next++]);
            return taken;
        }
    };

    // `&` binds loosest: `a ; b & c` plays c over the sequence of a and b. A single chain is
    // passed on without being limited.
    Samples mix(Reading& reading) {
        Samples sound = chain(reading);
        if (reading.peek() != "&") return sound;
        while (reading.accept("&")) mixInto(sound, chain(reading), 0);
        return limited(std::move(sound));
    }

    Samples chain(Reading& reading) {
        Samples sound = term(reading);
        while (reading.accept(";")) mixInto(sound, term(reading), sound.size());
        return sound;
    }

    Samples term(Reading& reading) {
        Samples sound;
        if (reading.accept("(")) {
            sound = mix(reading);
            if (!reading.accept(")")) throw std::runtime_error("\")\" is missing");
        } else if (reading.peek().starts_with('@')) {
            // The used recipe gets the same scope, so it sees the `note` and `len` of its user.
            sound = play(reading.words[reading.next++].substr(1), reading.scope, reading.depth);
        } else {
            return made(reading.phrase(), reading.depth);
        }
        // Effects after a bracket or a recipe apply to all of it; those of a `synth` are part of
        // its own phrase.
        const Words effects = reading.phrase();
        return effects.empty() ? sound : withEffects(&sound, effects);
    }

    Samples made(const Words& words, int depth) {
        if (words.size() == 2 && words[0] == "rest") return Samples(samplesIn(numberIn(words[1])));
        if (words.size() > 3 && words[0] == "notes" && words[1].starts_with('@')) return melody(words, depth);
        if (words.size() > 1 && words[0] == "synth") return withEffects(nullptr, words);
        throw std::runtime_error("a sound is synth ..., rest SECONDS, notes @instrument BEAT ..., @recipe or ( ... )");
    }

    /// A note may ring on under the next ones, but the melody ends on its last beat, so that it can be looped.
    Samples melody(const Words& words, int depth) {
        const double beat = numberIn(words[2]);
        Samples sound;
        double time = 0;
        for (const std::string& word : std::span(words).subspan(3)) {
            // Bar lines merely help the reader of the recipe.
            if (word == "|") continue;
            const Words parts = split(word, ':');
            // With a beat of 0.5, "C4:2" lasts 1 second and "C4" half a second.
            const double length = beat * (parts.size() > 1 ? numberIn(parts[1]) : 1);
            // "-" is a rest, which only moves the time on, and "C4+E4" sounds both notes at once.
            for (const std::string& note : parts[0] == "-" ? Words{} : split(parts[0], '+')) {
                // A fresh scope: the instrument sees `note` and `len` and nothing of the melody's
                // own parameters.
                Scope scope;
                scope.names.set("note", Value{}.madeNumber(pitchOf(note)));
                scope.names.set("len", Value{}.madeNumber(length));
                // The start is worked out from the running time and not from a sum of rounded
                // lengths, so rounding does not add up over a long melody.
                mixInto(sound, play(words[1].substr(1), scope, depth), samplesIn(time));
            }
            time += length;
        }
        // Cuts off what rings on, or adds silence up to the last beat.
        sound.resize(samplesIn(time));
        // Runs backwards from the last sample, which becomes 0, so the cut does not click.
        for (std::size_t i = 0; i < std::min(ClosingFade, sound.size()); ++i)
            sound.rbegin()[i] *= float(i) / ClosingFade;
        return limited(std::move(sound));
    }

    const Recipes& recipes_;
    std::map<std::string, Samples> played_;
};

Recipes readRecipes(const Source& source, Problems& problems) {
    Recipes recipes;
    // Points into the map, whose entries stay where they are as more are added.
    Recipe* last = nullptr;
    int number = 0;
    for (const std::string& whole : split(source.bytes, '\n')) {
        ++number;
        // A remark needs the "#" at the start of the line or after a space, so the one in "C#5"
        // remains part of the note.
        const std::string line = whole.substr(0, whole.starts_with('#') ? 0 : whole.find(" #"));
        const std::size_t equals = line.find('=');
        if (trim(line).empty()) continue;
        // Tested before the equals sign, since a continued line may contain one. Its indent is
        // kept and separates the words.
        if (last && (line[0] == ' ' || line[0] == '\t')) {
            last->text += line;
        } else if (equals == line.npos) {
            problems.add(source.at(number), "a line is \"name = recipe\", or is indented to go on with the last");
        } else {
            const std::string name(trim(line.substr(0, equals)));
            if (recipes.contains(name)) problems.add(source.at(number), inQuotes(name) + " is given twice");
            // A repeated name replaces the earlier recipe. `at` points to the source, which must
            // therefore outlive the jobs.
            last = &(recipes[name] = {line.substr(equals + 1), {.source = &source, .line = number}});
        }
    }
    return recipes;
}

/// The text of a recipe and of all that it may use.
std::string fullText(const Recipes& recipes, const std::string& name) {
    std::string text = recipes.at(name).text;
    std::set<std::string> included{name};
    // Goes round until a pass adds nothing, since an added recipe can use one that was passed
    // over; recipes that use each other are added once and end the search.
    for (std::size_t before = 0; before != included.size();) {
        before = included.size();
        for (const auto& [other, recipe] : recipes) {
            // Looking for "@kick" also finds "@kick2", so the text can take in a recipe too many
            // but leaves out none that is named outright.
            if (text.find(fmt::format("@{}", other)) == text.npos || !included.insert(other).second) continue;
            text += fmt::format("\n{}={}", other, recipe.text);
        }
    }
    return text;
}

}  // namespace

std::vector<Job> soundJobs(const Source& source, Problems& problems) {
    // Shared by the closures, which run after this function has returned.
    const auto recipes = std::make_shared<const Recipes>(readRecipes(source, problems));
    std::vector<Job> jobs;
    for (const auto& entry : *recipes) {
        const std::string& name = entry.first;
        // Such a recipe gets no file of its own and serves the others as a part.
        if (name.starts_with('_')) continue;
        const auto make = [recipes, name] {
            // A new Player for each job, so jobs share the constant recipes but not the `played_`
            // cache, which has no lock.
            const Samples sound = Player(*recipes).play(name, {});
            if (sound.empty()) throw std::runtime_error("the sound is empty");
            return runSox(&sound, "-t mp3 -C 96.5", {});
        };
        jobs.push_back(
            {folderOf(source.path) + name + ".mp3", entry.second.at.place(), fullText(*recipes, name), make});
    }
    return jobs;
}

}  // namespace pack
