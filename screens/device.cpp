#include "screens/device.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace wymo {

namespace {

// Code page 437 from 0x80 to 0xFF.
constexpr char16_t CP437_HIGH[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

std::string xml_escaped(const std::string& s) {
    std::string out;
    for (char ch : s) {
        switch (ch) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += ch; break;
        }
    }
    return out;
}

// black and white by name, as the drawings have always been written; other colours as #rrggbb.
std::string colour_text(uint32_t c) {
    if (c == COLOUR_BLACK) return "black";
    if (c == COLOUR_WHITE) return "white";
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    return buf;
}

DeviceRect normalised(DeviceRect r) {
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    return r;
}

}  // namespace

std::string cp437_to_utf8(std::string_view text) {
    std::string out;
    for (char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        char32_t u = b;
        if (b >= 0x80) u = CP437_HIGH[b - 0x80];
        else if (b < 0x20) u = 0xFFFD;  // control characters have no place in a drawing's text
        if (u < 0x80) {
            out += static_cast<char>(u);
        } else if (u < 0x800) {
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (u >> 12));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}

// ---- Mapping ----

double DrawingDevice::scale_x() const {
    const DeviceMapping& m = mapping_;
    double sx = m.window_extent.x == 0 ? 1.0 : static_cast<double>(m.viewport_extent.x) / m.window_extent.x;
    if (m.isotropic) {
        const double sy = m.window_extent.y == 0 ? 1.0 : static_cast<double>(m.viewport_extent.y) / m.window_extent.y;
        sx = std::copysign(std::min(std::fabs(sx), std::fabs(sy)), sx);
    }
    return sx;
}

double DrawingDevice::scale_y() const {
    const DeviceMapping& m = mapping_;
    double sy = m.window_extent.y == 0 ? 1.0 : static_cast<double>(m.viewport_extent.y) / m.window_extent.y;
    if (m.isotropic) {
        const double sx = m.window_extent.x == 0 ? 1.0 : static_cast<double>(m.viewport_extent.x) / m.window_extent.x;
        sy = std::copysign(std::min(std::fabs(sx), std::fabs(sy)), sy);
    }
    return sy;
}

DevicePoint DrawingDevice::to_device(DevicePoint p) const {
    const DeviceMapping& m = mapping_;
    return {static_cast<int32_t>(std::lround((p.x - m.window_origin.x) * scale_x() + m.viewport_origin.x)),
            static_cast<int32_t>(std::lround((p.y - m.window_origin.y) * scale_y() + m.viewport_origin.y))};
}

DeviceRect DrawingDevice::box_to_device(DeviceRect r) const {
    const DevicePoint a = to_device({r.left, r.top}), b = to_device({r.right, r.bottom});
    return normalised({a.x, a.y, b.x, b.y});
}

double DrawingDevice::device_pen_width() const {
    // A wide pen scaled far down (a drawing of many units in a small picture) would otherwise be
    // drawn a fraction of a unit wide, thinner than the thin pen, and vanish.
    if (pen_.width <= 1) return least_pen_width_;
    return std::max(least_pen_width_, pen_.width * std::fabs(scale_x()));
}

void DrawingDevice::line_to(DevicePoint logical) {
    const DevicePoint to = to_device(logical);
    if (pen_.style != PenStyle::Null) draw_line(position_, to);
    position_ = to;
}

void DrawingDevice::arc(DeviceRect box, DevicePoint start, DevicePoint end) {
    if (pen_.style == PenStyle::Null) return;
    const DevicePoint s = to_device(start), e = to_device(end);
    // Equal radials leave nothing out: the whole ellipse.
    if (s == e) draw_ellipse(box_to_device(box));
    else draw_arc(box_to_device(box), s, e);
}

void DrawingDevice::ellipse(DeviceRect box) {
    if (pen_.style != PenStyle::Null) draw_ellipse(box_to_device(box));
}

void DrawingDevice::text(DevicePoint top_left, std::string_view t, int32_t advance) {
    draw_text(to_device(top_left), t, advance > 0 ? advance * std::fabs(scale_x()) : 0.0);
}

void DrawingDevice::fill(DeviceRect logical, uint32_t colour) { draw_fill(box_to_device(logical), colour); }

// ---- Recorder ----

void RecordingDevice::clip(std::optional<DeviceRect> r) {
    Call c{"clip", {}, pen(), font(), "", 0, 0};
    if (r) c.points = {{r->left, r->top}, {r->right, r->bottom}};
    calls.push_back(c);
}
void RecordingDevice::draw_line(DevicePoint from, DevicePoint to) {
    calls.push_back({"line", {from, to}, pen(), font(), "", pen().colour, 0});
}
void RecordingDevice::draw_arc(DeviceRect b, DevicePoint s, DevicePoint e) {
    calls.push_back({"arc", {{b.left, b.top}, {b.right, b.bottom}, s, e}, pen(), font(), "", 0, 0});
}
void RecordingDevice::draw_ellipse(DeviceRect b) {
    calls.push_back({"ellipse", {{b.left, b.top}, {b.right, b.bottom}}, pen(), font(), "", 0, 0});
}
void RecordingDevice::draw_text(DevicePoint p, std::string_view t, double advance) {
    calls.push_back({"text", {p}, pen(), font(), std::string(t), text_colour(), advance});
}
void RecordingDevice::draw_fill(DeviceRect b, uint32_t colour) {
    calls.push_back({"fill", {{b.left, b.top}, {b.right, b.bottom}}, pen(), font(), "", colour, 0});
}

// ---- SVG ----

SvgDevice::SvgDevice(int32_t width, int32_t height, std::string width_text, std::string height_text)
    : width_text_(std::move(width_text)), height_text_(std::move(height_text)), view_box_{0, 0, width, height} {
    if (width_text_.empty()) width_text_ = std::to_string(width);
    if (height_text_.empty()) height_text_ = std::to_string(height);
}

void SvgDevice::set_view_box(DeviceRect box, std::string width_text, std::string height_text) {
    view_box_ = normalised(box);
    width_text_ = std::move(width_text);
    height_text_ = std::move(height_text);
}

void SvgDevice::mark(InkBox b) {
    if (!ink_) {
        ink_ = b;
        return;
    }
    ink_->left = std::min(ink_->left, b.left);
    ink_->top = std::min(ink_->top, b.top);
    ink_->right = std::max(ink_->right, b.right);
    ink_->bottom = std::max(ink_->bottom, b.bottom);
}

// A stroke along the box's outline or inside it: half the pen's width reaches past it (a round
// cap as far beyond a line's end).
void SvgDevice::mark_stroke(double left, double top, double right, double bottom) {
    const double half = device_pen_width() / 2;
    mark({std::min(left, right) - half, std::min(top, bottom) - half, std::max(left, right) + half,
          std::max(top, bottom) + half});
}

std::string SvgDevice::stroke() const {
    const double width = device_pen_width();
    std::string s = " fill=\"none\" stroke=\"" + colour_text(pen().colour) + "\" stroke-width=\"" + num(width) + "\"";
    // Dots as long as the pen is wide: a dot of one unit of a pen widened to a pixel would be
    // too short to see.
    if (pen().style == PenStyle::Dotted) s += " stroke-dasharray=\"" + num(width) + " " + num(width) + "\"";
    else s += " stroke-linecap=\"round\" stroke-linejoin=\"round\"";
    return s;
}

void SvgDevice::clip(std::optional<DeviceRect> r) {
    if (clipped_) body_ << "</g>\n";
    clipped_ = false;
    if (!r) return;
    const DeviceRect n = normalised(*r);
    ++clips_;
    defs_ << "<clipPath id=\"clip" << clips_ << "\"><rect x=\"" << n.left << "\" y=\"" << n.top << "\" width=\""
          << n.width() << "\" height=\"" << n.height() << "\"/></clipPath>\n";
    body_ << "<g clip-path=\"url(#clip" << clips_ << ")\">\n";
    clipped_ = true;
}

void SvgDevice::draw_line(DevicePoint a, DevicePoint b) {
    mark_stroke(a.x, a.y, b.x, b.y);
    body_ << "<line x1=\"" << a.x << "\" y1=\"" << a.y << "\" x2=\"" << b.x << "\" y2=\"" << b.y << "\"" << stroke()
          << "/>\n";
}

void SvgDevice::draw_ellipse(DeviceRect b) {
    mark_stroke(b.left, b.top, b.right, b.bottom);
    body_ << "<ellipse cx=\"" << num((b.left + b.right) / 2.0) << "\" cy=\"" << num((b.top + b.bottom) / 2.0)
          << "\" rx=\"" << num(b.width() / 2.0) << "\" ry=\"" << num(b.height() / 2.0) << "\"" << stroke() << "/>\n";
}

void SvgDevice::draw_arc(DeviceRect b, DevicePoint s, DevicePoint e) {
    const double cx = (b.left + b.right) / 2.0, cy = (b.top + b.bottom) / 2.0;
    const double rx = b.width() / 2.0, ry = b.height() / 2.0;
    if (rx <= 0 || ry <= 0) return;
    // Where each radial meets the ellipse, as an angle seen with y upward.
    auto angle = [&](DevicePoint p) { return std::atan2(-(p.y - cy) / ry, (p.x - cx) / rx); };
    const double a0 = angle(s), a1 = angle(e);
    double span = std::fmod(a1 - a0, 2 * std::numbers::pi);
    if (span < 0) span += 2 * std::numbers::pi;
    if (span < 1e-9) {
        draw_ellipse(b);
        return;
    }
    const double x0 = cx + rx * std::cos(a0), y0 = cy - ry * std::sin(a0);
    const double x1 = cx + rx * std::cos(a1), y1 = cy - ry * std::sin(a1);
    // The arc reaches its end points and each axis end that its span passes.
    double left = std::min(x0, x1), right = std::max(x0, x1), top = std::min(y0, y1), bottom = std::max(y0, y1);
    for (int k = 0; k < 4; ++k) {
        double from_start = std::fmod(k * std::numbers::pi / 2 - a0, 2 * std::numbers::pi);
        if (from_start < 0) from_start += 2 * std::numbers::pi;
        if (from_start > span) continue;
        const double x = cx + rx * std::cos(k * std::numbers::pi / 2), y = cy - ry * std::sin(k * std::numbers::pi / 2);
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    mark_stroke(left, top, right, bottom);
    // Counterclockwise as seen is the negative direction of SVG's y-down angles: sweep flag 0.
    body_ << "<path d=\"M " << num(x0) << " " << num(y0) << " A " << num(rx) << " " << num(ry) << " 0 "
          << (span > std::numbers::pi ? 1 : 0) << " 0 " << num(x1) << " " << num(y1) << "\"" << stroke() << "/>\n";
}

void SvgDevice::draw_text(DevicePoint p, std::string_view t, double advance) {
    // The cell height holds the ascent and descent of a sans-serif face (about 1.15 em); the
    // baseline lies one ascent (about 0.9 em) below the cell's top.
    const double cell = std::fabs(font().height * scale_y());
    const double em = cell / 1.15;
    if (!t.empty()) {
        // The cell, from its top-left corner, turned with the text (counterclockwise as seen).
        const double w = (advance > 0 ? advance : 0.6 * cell) * static_cast<double>(t.size());
        const double turn = font().escapement / 10.0 * std::numbers::pi / 180.0;
        const double c = std::cos(turn), s = std::sin(turn);
        const double x0 = p.x, y0 = p.y;
        InkBox box{x0, y0, x0, y0};
        for (auto [u, v] : {std::pair{w, 0.0}, std::pair{0.0, cell}, std::pair{w, cell}}) {
            const double x = x0 + u * c + v * s, y = y0 - u * s + v * c;
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
        }
        mark(box);
    }
    body_ << "<text transform=\"translate(" << p.x << " " << p.y << ") rotate(" << num(-font().escapement / 10.0)
          << ")\" x=\"0\" y=\"" << num(0.9 * em) << "\" font-family=\""
          << (font().family == 1 ? "monospace" : "sans-serif") << "\" font-size=\"" << num(em) << "\"";
    if (font().weight >= 700) body_ << " font-weight=\"bold\"";
    // A set advance holds the run to its cells whatever face the renderer finds.
    if (advance > 0 && !t.empty())
        body_ << " textLength=\"" << num(advance * static_cast<double>(t.size())) << "\" lengthAdjust=\"spacingAndGlyphs\"";
    body_ << " fill=\"" << colour_text(text_colour()) << "\" xml:space=\"preserve\">" << xml_escaped(cp437_to_utf8(t))
          << "</text>\n";
}

void SvgDevice::draw_fill(DeviceRect b, uint32_t colour) {
    mark({static_cast<double>(b.left), static_cast<double>(b.top), static_cast<double>(b.right),
          static_cast<double>(b.bottom)});
    body_ << "<rect x=\"" << b.left << "\" y=\"" << b.top << "\" width=\"" << b.width() << "\" height=\"" << b.height()
          << "\" fill=\"" << colour_text(colour) << "\" stroke=\"none\"/>\n";
}

std::string SvgDevice::document() const {
    std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      width_text_ + "\" height=\"" + height_text_ + "\" viewBox=\"" + std::to_string(view_box_.left) + " " +
                      std::to_string(view_box_.top) + " " + std::to_string(view_box_.width()) + " " +
                      std::to_string(view_box_.height()) + "\">\n";
    const std::string defs = defs_.str();
    if (!defs.empty()) doc += "<defs>\n" + defs + "</defs>\n";
    doc += body_.str();
    if (clipped_) doc += "</g>\n";
    return doc + "</svg>\n";
}

}  // namespace wymo
