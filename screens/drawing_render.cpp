// Drawings drawn on a device: fitted into a rectangle with their proportions kept, or exported
// as an SVG picture of fixed width (the picture widened to hold everything drawn).
#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "core/base/output_file.h"
#include "core/core.h"
#include "core/run/platform_blocks.h"
#include "screens/library.h"

namespace wymo {

namespace {

constexpr DevicePen WIDE_PEN{PenStyle::Solid, 10};
constexpr DevicePen THIN_PEN{PenStyle::Dotted, 1};
constexpr float PI_F = 3.141593f;
constexpr float HALF_PI_F = 1.5707965f;
constexpr float ARROW_HEAD = 0.12f;
constexpr int32_t EXPORT_WIDTH = 9800;
constexpr double EXPORT_UNITS_PER_INCH = 1000.0;
constexpr double SCREEN_PIXELS_PER_INCH = 96.0;

int32_t trunc32(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<int32_t>(std::clamp(std::trunc(v), -2.0e9, 2.0e9));
}

}  // namespace

void ScreenLibrary::install_render_hooks() {
    c_.platform.screen_library.export_drawing_metafile = [this](std::string_view d, std::string_view p, int32_t x,
                                                                int32_t y) { export_drawing_metafile(d, p, x, y); };
}

DevicePoint ScreenLibrary::map_point(float x, float y) const {
    return {trunc32(static_cast<double>(x * scale_)) + origin_x_,
            base_height_ - trunc32(static_cast<double>(y * scale_)) + origin_y_};
}

void ScreenLibrary::plot_move_to(DrawingDevice& dc, float x, float y) {
    const DevicePoint p = map_point(x, y);
    dc.move_to(p);
    plot_trace("MOVE TO", p.x, p.y);
}

void ScreenLibrary::plot_draw_line(DrawingDevice& dc, float x, float y) {
    const DevicePoint p = map_point(x, y);
    dc.line_to(p);
    dc.move_to(p);
    plot_trace("DRAW LINE", p.x, p.y);
}

void ScreenLibrary::plot_circle_arc(DrawingDevice& dc, float cx, float cy, float rx, float ry, float start,
                                    float sweep) {
    const double s = scale_;
    DeviceRect box{trunc32((cx - rx) * s) + origin_x_, base_height_ - trunc32((cy + ry) * s) + origin_y_,
                   trunc32((cx + rx) * s) + origin_x_, base_height_ - trunc32((cy - ry) * s) + origin_y_};
    if (box.left > box.right) std::swap(box.left, box.right);
    if (box.top > box.bottom) std::swap(box.top, box.bottom);
    const double a = static_cast<double>(start * DEGREE), e = static_cast<double>((start + sweep) * DEGREE);
    auto on_arc = [&](double t) {
        return DevicePoint{trunc32((rx * std::cos(t) + cx) * s) + origin_x_,
                           base_height_ - trunc32((ry * std::sin(t) + cy) * s) + origin_y_};
    };
    const DevicePoint ps = on_arc(a);
    DevicePoint pe = on_arc(e);
    if (std::abs(pe.x - ps.x) < 2) pe.x = ps.x;
    if (std::abs(pe.y - ps.y) < 2) pe.y = ps.y;
    if (std::fabs(sweep) > 359.99f) dc.ellipse(box);
    else if (sweep >= 0) dc.arc(box, ps, pe);
    else dc.arc(box, pe, ps);
    dc.move_to(pe);
}

void ScreenLibrary::plot_arrow(DrawingDevice& dc, const DrawingRecord& r) {
    const float x1 = r.x, y1 = r.y, x2 = r.f3, y2 = r.f4, e = r.f5;
    float t;
    if (std::fabs(x1 - x2) < 1e-5f) t = y1 > y2 ? HALF_PI_F : -HALF_PI_F;
    else if (std::fabs(y1 - y2) < 1e-5f) t = x1 > x2 ? 0.0f : PI_F;
    else {
        t = std::atan((y1 - y2) / (x1 - x2));
        if (x2 > x1) t += PI_F;
    }
    const float side = 10 * DEGREE;
    plot_move_to(dc, x1, y1);
    plot_draw_line(dc, x2, y2);
    plot_draw_line(dc, x2 + ARROW_HEAD * std::cos(t + side), y2 + ARROW_HEAD * std::sin(t + side));
    plot_draw_line(dc, x2 + ARROW_HEAD * std::cos(t - side), y2 + ARROW_HEAD * std::sin(t - side));
    plot_draw_line(dc, x2, y2);
    float q1x = x2 - e * std::sin(t), q1y = y2 + e * std::cos(t);
    const float q2x = x2 + e * std::sin(t), q2y = y2 - e * std::cos(t);
    if (std::fabs(q1x - q2x) < 0.02f) q1x = q2x;
    if (std::fabs(q1y - q2y) < 0.02f) q1y = q2y;
    plot_move_to(dc, q1x, q1y);
    plot_draw_line(dc, q2x, q2y);
}

void ScreenLibrary::plot_font(DrawingDevice& dc, int32_t height, int32_t angle) {
    dc.select_font(DeviceFont{height, 10 * angle});
}

void ScreenLibrary::plot_text(DrawingDevice& dc, float x, float y, std::string_view text, float height, float angle,
                              int32_t count) {
    const int32_t n = std::clamp<int32_t>(count, 0, 99);
    const std::string_view t = text.substr(0, static_cast<std::size_t>(n));
    const int32_t h = trunc32(static_cast<double>(height * scale_)), a = trunc32(angle);
    if (h != last_text_height_ || a != last_text_angle_) {
        plot_font(dc, h, a);
        last_text_height_ = h;
        last_text_angle_ = a;
    }
    const double ar = static_cast<double>(static_cast<float>(a) * DEGREE);
    const DevicePoint p{trunc32(x * scale_ - 1.2 * h * std::sin(ar)) + origin_x_,
                        base_height_ - trunc32(y * scale_ + 1.2 * h * std::cos(ar)) + origin_y_};
    dc.text(p, t);
    plot_move_to(dc, x, y);
    plot_trace("SYMBOL", p.x, p.y);
}

void ScreenLibrary::render_drawing_records(DrawingDevice& dc, const std::vector<DrawingRecord>& records,
                                           int32_t count, const std::vector<char>& pool,
                                           std::array<int32_t, 2> base, std::array<int32_t, 2> origin, float scale) {
    last_text_height_ = -1;
    last_text_angle_ = -1;
    base_height_ = base[1];
    origin_x_ = origin[0];
    origin_y_ = origin[1];
    scale_ = scale;
    const DevicePen saved_pen = dc.pen();
    const DeviceFont saved_font = dc.font();
    drawing_objects_made_ = true;
    dc.select_pen(WIDE_PEN);
    plot_font(dc, 100, 0);
    // The pool's texts, without the terminator kept behind them.
    const std::size_t pool_size = pool.empty() ? 0 : pool.size() - (pool.back() == '\0' ? 1 : 0);
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(count, 0)), records.size());
    for (std::size_t i = 0; i < n; ++i) {
        const DrawingRecord& r = records[i];
        switch (r.command) {
            case 'M': plot_move_to(dc, r.x, r.y); break;
            case 'D': plot_draw_line(dc, r.x, r.y); break;
            case 'L': dc.select_pen(trunc32(r.x) == 1 ? WIDE_PEN : THIN_PEN); break;
            case 'A': plot_arrow(dc, r); break;
            case 'C': plot_circle_arc(dc, r.x, r.y, r.f3, r.f3, r.f4, r.f5); break;
            case 'E': plot_circle_arc(dc, r.x, r.y, r.f3, r.f4, r.f5, r.f6); break;
            case 'S': {
                // A text named past the pool's end is cut at it.
                const int64_t offset = trunc32(r.f6);
                int64_t length = trunc32(r.f5);
                if (offset < 0 || offset >= static_cast<int64_t>(pool_size)) length = 0;
                else length = std::min<int64_t>(length, static_cast<int64_t>(pool_size) - offset);
                const std::string_view text =
                    length > 0 ? std::string_view(pool.data() + offset, static_cast<std::size_t>(length)) : std::string_view();
                plot_text(dc, r.x, r.y, text, r.f3, r.f4, static_cast<int32_t>(std::max<int64_t>(length, 0)));
                break;
            }
            case 'T': i = n; break;
            default: break;
        }
    }
    dc.restore(saved_pen, saved_font);
}

void ScreenLibrary::render_drawing_default(DrawingDevice& dc, const std::vector<DrawingRecord>& records,
                                           int32_t count, const std::vector<char>& pool) {
    render_drawing_records(dc, records, count, pool, {0, drawing_extent_y_}, {0, 0}, 1000.0f);
}

void ScreenLibrary::render_drawing(PictureEntry& entry, DrawingDevice& dc, DeviceRect target) {
    const LoadedDrawing& d = entry.drawing;
    // A drawing without records or without extent has nothing to show, and no proportion.
    if (d.record_count < 1 || d.records.empty() || d.extent_x <= 0 || d.extent_y <= 0) return;
    drawing_objects_made_ = true;
    // A target equal to the last fitted rectangle is already fitted.
    if (!(target == fitted_)) {
        DeviceRect f = target;
        const double w = target.width(), h = target.height();
        const double a = static_cast<double>(d.extent_x) / d.extent_y;
        double fw = w, fh = h;
        if (h != 0 && w / h > a) fw = h * a;
        else if (h == 0 || a > w / h) fh = w / a;
        const auto iw = static_cast<int32_t>(std::ceil(fw)), ih = static_cast<int32_t>(std::ceil(fh));
        const int32_t wi = target.width(), hi = target.height();
        if (std::abs(iw - wi) > 1) {
            f.left += (wi - iw) / 2;
            f.right = f.left + iw;
        } else if (std::abs(ih - hi) > 1) {
            f.top += (hi - ih) / 2;
            f.bottom = f.top + ih;
        }
        fitted_ = f;
    }
    DeviceRect window{0, 0, d.extent_x, d.extent_y};
    if (!printing_) {
        entry.device = fitted_;
        if (entry.window.right == 0) entry.window = window;
        window = entry.window;
    }
    if (window.width() == 0 || window.height() == 0) return;
    DeviceMapping m;
    m.isotropic = true;
    m.window_origin = {window.left, window.top};
    m.window_extent = {window.width(), window.height()};
    m.viewport_origin = {fitted_.left, fitted_.top};
    m.viewport_extent = {fitted_.width(), fitted_.height()};
    dc.set_mapping(m);
    if (!printing_) {
        dc.clip(DeviceRect{fitted_.left, fitted_.top, fitted_.right + 1, fitted_.bottom + 1});
        dc.fill(window);
    }
    drawing_extent_y_ = d.extent_y;
    render_drawing_default(dc, d.records, d.record_count, d.text_pool);
    if (!printing_) dc.clip(std::nullopt);
    dc.reset_mapping();
}

int32_t ScreenLibrary::export_drawing_metafile(std::string_view drawing_file, std::string_view picture_file,
                                               int32_t /*x_extent*/, int32_t /*y_extent*/) {
    write_problem_.reset();
    LoadedDrawing d;
    if (load_drawing(d, output_path(drawing_file), 1) != 1 || d.records.empty()) return 1;
    // No extent, no width to span; a drawing of at most one unit's height leaves no box.
    if (d.extent_x <= 0 || d.extent_y <= 0) return 1;
    const float s = 9800000.0f / static_cast<float>(d.extent_x);
    const int32_t b = trunc32(9800.0 * (d.extent_y - 1000.0) / d.extent_x);
    if (b <= 0) return 1;
    drawing_objects_made_ = true;
    SvgDevice svg(EXPORT_WIDTH, b);
    // At 1000 units an inch a unit is about a tenth of a pixel of a screen (96 pixels an inch):
    // no pen is drawn thinner than a pixel of the picture shown at its size, or the thin pen's
    // tube circles would be faint rings.
    svg.set_least_pen_width(EXPORT_UNITS_PER_INCH / SCREEN_PIXELS_PER_INCH);
    render_drawing_records(svg, d.records, d.record_count, d.text_pool, {0, b}, {80, trunc32(s)}, s);
    // The box of the fixed width and of height b falls short of what is drawn: the origin moves
    // the drawing 80 units right and one drawing unit down, and a text's cell stands above its
    // extent. The picture shows the box widened to everything drawn, at 1000 units an inch.
    DeviceRect box{0, 0, EXPORT_WIDTH, b};
    if (const std::optional<InkBox>& ink = svg.ink()) {
        box.left = std::min(box.left, trunc32(std::floor(ink->left)));
        box.top = std::min(box.top, trunc32(std::floor(ink->top)));
        box.right = std::max(box.right, trunc32(std::ceil(ink->right)));
        box.bottom = std::max(box.bottom, trunc32(std::ceil(ink->bottom)));
    }
    char inches[2][32];
    std::snprintf(inches[0], sizeof inches[0], "%gin", box.width() / EXPORT_UNITS_PER_INCH);
    std::snprintf(inches[1], sizeof inches[1], "%gin", box.height() / EXPORT_UNITS_PER_INCH);
    svg.set_view_box(box, inches[0], inches[1]);
    const std::string doc = svg.document();

    // A relative name is a file of the output folder; an absolute one is taken as it stands.
    const std::string path = picture_file.starts_with('/') ? std::string(picture_file) : output_path(picture_file);
    // Whole or not at all, never through a link: an earlier picture stays as it was on a failure.
    if (auto problem = replace_file(path, doc)) {
        write_problem_ = path + ": " + *problem;
        return -1;
    }
    return 0;
}

}  // namespace wymo
