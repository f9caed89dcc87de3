#pragma once
// The drawing device the library draws on: pens, lines, elliptic arcs in a box, text cells,
// fills, a clip rectangle and a mapping from logical to device coordinates. Two devices: a
// recorder of what was drawn in integer device coordinates, and an SVG writer.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace wymo {

struct DevicePoint {
    int32_t x = 0, y = 0;
    bool operator==(const DevicePoint&) const = default;
};

struct DeviceRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
    bool operator==(const DeviceRect&) const = default;
};

enum class PenStyle { Solid, Dotted, Null };

// Colour words hold red in the low byte, then green, then blue.
inline constexpr uint32_t COLOUR_BLACK = 0x000000u;
inline constexpr uint32_t COLOUR_WHITE = 0xFFFFFFu;
inline constexpr uint32_t colour_word(int32_t r, int32_t g, int32_t b) {
    return static_cast<uint32_t>(r & 0xFF) | static_cast<uint32_t>(g & 0xFF) << 8 | static_cast<uint32_t>(b & 0xFF) << 16;
}

struct DevicePen {
    PenStyle style = PenStyle::Solid;
    // Logical units; a width of 1 or less is one device unit whatever the mapping, and a wider
    // pen is never drawn thinner than that, however far the mapping scales it down.
    int32_t width = 1;
    uint32_t colour = COLOUR_BLACK;
    bool operator==(const DevicePen&) const = default;
};

struct DeviceFont {
    int32_t height = 0;       // character cell height, logical units
    int32_t escapement = 0;   // tenths of a degree, counterclockwise
    int32_t weight = 400;     // 700 and above bold
    int32_t family = 0;       // 0 a proportional sans-serif face, 1 a fixed-pitch face
    bool operator==(const DeviceFont&) const = default;
};

// Logical to device: X = (x - window x) * viewport width / window width + viewport x, and the
// same for y. Isotropic mapping takes the smaller of the two scales for both axes.
struct DeviceMapping {
    bool isotropic = false;
    DevicePoint window_origin{0, 0}, window_extent{1, 1};
    DevicePoint viewport_origin{0, 0}, viewport_extent{1, 1};
};

class DrawingDevice {
public:
    virtual ~DrawingDevice() = default;

    void set_mapping(const DeviceMapping& m) { mapping_ = m; }
    // Back to one logical unit per device unit.
    void reset_mapping() { mapping_ = DeviceMapping{}; }
    const DeviceMapping& mapping() const { return mapping_; }

    void select_pen(const DevicePen& p) { pen_ = p; }
    const DevicePen& pen() const { return pen_; }
    void select_font(const DeviceFont& f) {
        font_ = f;
        font_selected(f);
    }
    const DeviceFont& font() const { return font_; }

    // Selects a pen and a font again without making anything (what was selected before a drawing).
    void restore(const DevicePen& p, const DeviceFont& f) {
        pen_ = p;
        font_ = f;
    }

    void move_to(DevicePoint logical) { position_ = to_device(logical); }
    void line_to(DevicePoint logical);
    // The arc of the ellipse in the box, counterclockwise as seen from the start point's radial
    // to the end point's radial; equal radials give the whole ellipse. Hollow.
    void arc(DeviceRect box, DevicePoint start, DevicePoint end);
    void ellipse(DeviceRect box);
    // A text whose cell has its top-left corner at the point, in the selected font and text
    // colour; the text is in code page 437. An advance above 0 (logical units) sets each
    // character's width, so that a run of n characters spans n x advance.
    void text(DevicePoint top_left, std::string_view text, int32_t advance = 0);
    void set_text_colour(uint32_t colour) { text_colour_ = colour; }
    uint32_t text_colour() const { return text_colour_; }
    // Fills the rectangle with a brush of the colour (white: the background brush), without an
    // outline.
    void fill(DeviceRect logical, uint32_t colour = COLOUR_WHITE);
    // Clips to the rectangle (device units), or removes the clip.
    virtual void clip(std::optional<DeviceRect> device_rect) = 0;
    // The width of the text in logical units, or none when the device cannot measure.
    virtual std::optional<int32_t> text_width(std::string_view) { return std::nullopt; }
    // The selected font's average character width and character height in logical units. The
    // devices here have no font files: they declare a font model in which a font of height H
    // has an average width of H / 2 and a height of H.
    virtual DevicePoint text_metrics() const { return {font_.height / 2, font_.height}; }

    DevicePoint to_device(DevicePoint logical) const;
    // The pen's width in device units: at least one, or the least width set.
    double device_pen_width() const;
    // The least width of a pen in device units: one pixel of a picture whose device unit is
    // smaller than a pixel when shown at its own size (1 by default).
    void set_least_pen_width(double device_units) { least_pen_width_ = std::max(1.0, device_units); }

protected:
    virtual void draw_line(DevicePoint from, DevicePoint to) = 0;
    virtual void draw_arc(DeviceRect box, DevicePoint start, DevicePoint end) = 0;  // device units
    virtual void draw_ellipse(DeviceRect box) = 0;
    virtual void draw_text(DevicePoint top_left, std::string_view text, double advance) = 0;  // device units
    virtual void draw_fill(DeviceRect box, uint32_t colour) = 0;
    virtual void font_selected(const DeviceFont&) {}
    DeviceRect box_to_device(DeviceRect logical) const;
    double scale_x() const;
    double scale_y() const;

private:
    DeviceMapping mapping_;
    DevicePen pen_;
    DeviceFont font_;
    DevicePoint position_;
    uint32_t text_colour_ = COLOUR_BLACK;
    double least_pen_width_ = 1.0;
};

// Keeps every drawing call in device coordinates, for tests and for a look at a drawing.
class RecordingDevice : public DrawingDevice {
public:
    struct Call {
        std::string kind;                // "line", "arc", "ellipse", "text", "fill", "clip", "font"
        std::vector<DevicePoint> points;  // line: from, to; arc: box corners, start, end; text: corner
        DevicePen pen;
        DeviceFont font;
        std::string text;
        uint32_t colour = 0;  // text: the text colour; fill: the brush
        double advance = 0;   // text: the width of a character in device units, 0 natural
    };
    std::vector<Call> calls;
    int32_t fonts_made = 0;
    // A measure of texts for tests of proportional fonts; none: the device cannot measure.
    std::function<std::optional<int32_t>(std::string_view)> measure;
    void clip(std::optional<DeviceRect> device_rect) override;
    std::optional<int32_t> text_width(std::string_view t) override { return measure ? measure(t) : std::nullopt; }

protected:
    void draw_line(DevicePoint from, DevicePoint to) override;
    void draw_arc(DeviceRect box, DevicePoint start, DevicePoint end) override;
    void draw_ellipse(DeviceRect box) override;
    void draw_text(DevicePoint top_left, std::string_view text, double advance) override;
    void draw_fill(DeviceRect box, uint32_t colour) override;
    void font_selected(const DeviceFont&) override { ++fonts_made; }
};

// A box in device units, not rounded.
struct InkBox {
    double left = 0, top = 0, right = 0, bottom = 0;
};

// Writes SVG in device coordinates: the wide pen solid and scaled with the mapping, a pen of
// width 1 one device unit (or the least width set) and dotted when asked, arcs as path arcs,
// texts in a sans-serif family as UTF-8.
class SvgDevice : public DrawingDevice {
public:
    // The picture's size in device units; width_text and height_text, when given, are the SVG's
    // own width and height (such as "9.8in"), else the device size.
    SvgDevice(int32_t width, int32_t height, std::string width_text = "", std::string height_text = "");
    void clip(std::optional<DeviceRect> device_rect) override;
    // The whole document.
    std::string document() const;
    // What everything drawn so far covers, clipping left aside: a stroke with half its width on
    // either side (and beyond its ends), a fill its rectangle, a text its cell, of its set
    // advance a character or else 0.6 of the cell height (wider than the average capital of a
    // sans-serif face), turned with the text. None before the first mark.
    const std::optional<InkBox>& ink() const { return ink_; }
    // The part of the device the picture shows, and the SVG's own width and height; by default
    // the whole device (0, 0, width, height) at the size given at construction.
    void set_view_box(DeviceRect box, std::string width_text, std::string height_text);

protected:
    void draw_line(DevicePoint from, DevicePoint to) override;
    void draw_arc(DeviceRect box, DevicePoint start, DevicePoint end) override;
    void draw_ellipse(DeviceRect box) override;
    void draw_text(DevicePoint top_left, std::string_view text, double advance) override;
    void draw_fill(DeviceRect box, uint32_t colour) override;

private:
    std::string stroke() const;
    void mark(InkBox box);
    void mark_stroke(double left, double top, double right, double bottom);
    std::string width_text_, height_text_;
    DeviceRect view_box_;
    std::optional<InkBox> ink_;
    std::ostringstream body_;
    std::ostringstream defs_;
    int32_t clips_ = 0;
    bool clipped_ = false;
};

// The UTF-8 form of a code page 437 text.
std::string cp437_to_utf8(std::string_view text);

}  // namespace wymo
