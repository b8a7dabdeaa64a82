/*
 * Turns SVG sources into jobs that render PNG pictures through rsvg-convert. The palette is
 * substituted into the text first; expat then walks the result once, and the byte ranges it
 * reports let a sheet be cut up as plain text. A plain file becomes one job, and a sheet becomes
 * one job per top-level `g` or `symbol` with an id.
 */
#include <expat.h>
#include <fmt/format.h>

#include <algorithm>

#include "pack/media.h"
#include "pack/tool.h"

namespace pack {

namespace {

// The closure holds its own copy of the text, so the job can run after the caller's strings are
// gone.
Job pictureJob(std::string path, Place origin, const std::string& svg) {
    return {std::move(path), std::move(origin), svg, [svg] { return runTool({"rsvg-convert", "--format=png"}, svg); }};
}

/// An SVG file, cut into its top-level elements.
class Sheet {
public:
    struct Element {
        std::string tag;
        std::map<std::string, std::string> attributes;
        // Byte offsets into the substituted text; `end` is the end of the start tag until close()
        // moves it.
        std::size_t begin = 0, end = 0;
        int line = 0;

        bool isPicture() const { return (tag == "g" || tag == "symbol") && attributes.contains("id"); }
    };

    Sheet(const Source& source, std::string svg)
        : svg_(std::move(svg)), parser_(XML_ParserCreate(nullptr), XML_ParserFree) {
        XML_SetUserData(parser_.get(), this);
        XML_SetElementHandler(
            parser_.get(),
            [](void* self, const char* tag, const char** attributes) {
                static_cast<Sheet*>(self)->open(tag, attributes);
            },
            [](void* self, const char*) { static_cast<Sheet*>(self)->close(); });
        if (XML_Parse(parser_.get(), svg_.data(), static_cast<int>(svg_.size()), true) != XML_STATUS_OK) {
            throw ContentError(source.at(line()), XML_ErrorString(XML_GetErrorCode(parser_.get())));
        }
    }

    /// A file of one picture alone. It holds only the other pictures that it uses, so a change to the rest
    /// leaves it as it was.
    std::string fileFor(const Element& picture) const {
        std::string shared, used(textOf(picture));
        std::vector<const Element*> unused;
        for (const Element& element : elements) {
            if (!element.isPicture()) shared += textOf(element);
            // Compared by address, so `picture` must be an element of this very sheet and not a
            // copy.
            if (element.isPicture() && &element != &picture) unused.push_back(&element);
        }
        const auto takeIfUsed = [&](const Element* other) {
            const auto isNamed = [&](char quote) {
                // The closing quote is part of the search, so that `#leaf"` is not found in
                // `#leaf2"`.
                const std::string link = fmt::format("#{}{}", other->attributes.at("id"), quote);
                return used.find(link) != used.npos || shared.find(link) != shared.npos;
            };
            if (!isNamed('"') && !isNamed('\'')) return false;
            used += textOf(*other);
            return true;
        };
        // A picture taken late can name one that was passed over before. With A, B and C in the
        // sheet, C using B and B using A, the first pass for C takes B, the second A, and the
        // third nothing.
        while (std::erase_if(unused, takeIfUsed) > 0) {
        }
        // What stands in `defs` is not drawn by itself, so pictures that are merely used stay
        // hidden until something links to them, and `use` draws the one asked for.
        return fmt::format("{}{}<defs>{}</defs><use href=\"#{}\"/></svg>", rootTagFor(picture), shared, used,
                           picture.attributes.at("id"));
    }

    std::vector<Element> elements;

private:
    int line() const { return static_cast<int>(XML_GetCurrentLineNumber(parser_.get())); }
    std::size_t tagBegin() const { return static_cast<std::size_t>(XML_GetCurrentByteIndex(parser_.get())); }
    std::size_t tagEnd() const { return tagBegin() + XML_GetCurrentByteCount(parser_.get()); }
    std::string_view textOf(const Element& element) const {
        return std::string_view(svg_).substr(element.begin, element.end - element.begin);
    }

    void open(const char* tag, const char** attributes) {
        if (++depth_ > 2) return;
        Element& element = depth_ == 1 ? root_ : elements.emplace_back();
        element = {tag, {}, tagBegin(), tagEnd(), line()};
        for (; *attributes; attributes += 2) element.attributes[attributes[0]] = attributes[1];
    }

    void close() {
        // An empty tag such as `<g/>` ends in an event of zero bytes, so the end that open() noted
        // must hold.
        if (depth_-- == 2) elements.back().end = std::max(elements.back().end, tagEnd());
    }

    /// The sheet's own size is that of each picture, unless the picture gives one.
    std::string rootTagFor(const Element& picture) const {
        std::map<std::string, std::string> attributes = root_.attributes;
        if (picture.attributes.contains("width") && picture.attributes.contains("height")) {
            // Kept, the sheet's viewBox would scale the drawing into the new size; without it one
            // unit is one pixel, and a picture of 64 by 32 covers just that much.
            attributes.erase("viewBox");
            for (const char* side : {"width", "height"}) attributes[side] = picture.attributes.at(side);
        }
        std::string tag = "<svg";
        // The parser was created without namespace handling, so `xmlns` declarations are among
        // these attributes and reach the new file. Values arrive decoded, hence the double quotes
        // to replace.
        for (const auto& [name, value] : attributes)
            tag += fmt::format(" {}=\"{}\"", name, replaceAll(value, "\"", "'"));
        return tag + ">";
    }

    std::string svg_;
    std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser_;
    Element root_;
    int depth_ = 0;
};

}  // namespace

std::vector<Job> pictureJobs(const Source& source, const Scope& palette) {
    const std::string svg = palette.substitute(source.bytes, {.source = &source, .line = 1});
    // Parsed for a plain file too, so that malformed XML is refused here, with its line.
    const Sheet sheet(source, svg);
    if (!source.path.ends_with(".sheet.svg"))
        return {pictureJob(withoutExtension(source.path) + ".png", source.at(), svg)};

    std::vector<Job> jobs;
    for (const Sheet::Element& element : sheet.elements) {
        if (!element.isPicture()) continue;
        const std::string path = folderOf(source.path) + element.attributes.at("id") + ".png";
        jobs.push_back(pictureJob(path, source.at(element.line), sheet.fileFor(element)));
    }
    return jobs;
}

}  // namespace pack
