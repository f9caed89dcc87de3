// Pictures of a page: the references of a page text loaded into the page's picture list, played
// into rectangles, found under a point; the placeable header of metafile files.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include "screens/library.h"

namespace wymo {

namespace fs = std::filesystem;

namespace {

// Cuts picture references out of a page text, loads each named file into a slot of pictures_, and
// later renders the slots or finds the one under a point. A reference passes from
// load_page_pictures through load_picture_reference, which finds the file and works out the cells,
// to load_picture_file, which chooses by extension. Only drawings end up loaded, marked by kind 4,
// the value that freeing, playing and hit testing look for. Loading resets picture_count_ without
// freeing, so free_page_pictures must run before a new page is loaded. The remaining functions
// build, check and apply the header in front of a placeable metafile.
constexpr std::size_t PAGE_TEXT_SCANNED = 255;
constexpr std::size_t METAFILE_HEADER_BYTES = 18;
constexpr int32_t CELLS_PER_ROW = 80;

void put_u16(unsigned char* p, uint16_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}
// Low byte first, whatever the host's byte order: bytes 0x34 0x12 give 0x1234.
uint16_t get_u16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
int16_t get_i16(const unsigned char* p) { return static_cast<int16_t>(get_u16(p)); }
// The high half is widened before the shift, since shifting a promoted 16-bit value by 16 could
// overflow a signed int.
uint32_t get_u32(const unsigned char* p) { return get_u16(p) | static_cast<uint32_t>(get_u16(p + 2)) << 16; }

enum class PictureKind { Enhanced, Windows, Drawing, Other };

// Drawing names are recognised first; the rest go by at most three characters after the last dot,
// so "a.wmfx" also counts as a Windows metafile.
PictureKind picture_kind(std::string_view name) {
    if (drawing_file_kind(name) != DrawingFileKind::Other) return PictureKind::Drawing;
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return PictureKind::Other;
    std::string ext(name.substr(dot + 1, 3));
    for (char& ch : ext) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (ext == "EMF") return PictureKind::Enhanced;
    if (ext == "WMF") return PictureKind::Windows;
    return PictureKind::Other;
}

}  // namespace

// XORs the ten 16-bit words of bytes 0 to 19. The checksum itself sits at byte 20 and so stays out
// of the sum.
uint16_t placeable_checksum(const unsigned char* b) {
    uint16_t sum = 0;
    for (int i = 0; i < 10; ++i) sum ^= get_u16(b + 2 * i);
    return sum;
}

std::array<unsigned char, PLACEABLE_HEADER_BYTES> placeable_header(int32_t left, int32_t top, int32_t right,
                                                                   int32_t bottom) {
    std::array<unsigned char, PLACEABLE_HEADER_BYTES> h{};
    put_u16(&h[0], static_cast<uint16_t>(PLACEABLE_KEY));
    put_u16(&h[2], static_cast<uint16_t>(PLACEABLE_KEY >> 16));
    // Edges keep only their low 16 bits: -1 is stored as 0xFFFF and get_i16 reads it back as -1,
    // but a value outside -32768 to 32767 comes back changed.
    put_u16(&h[6], static_cast<uint16_t>(left));
    put_u16(&h[8], static_cast<uint16_t>(top));
    put_u16(&h[10], static_cast<uint16_t>(right));
    put_u16(&h[12], static_cast<uint16_t>(bottom));
    put_u16(&h[14], 1000);
    // Has to come last, because the sum covers every field written above.
    put_u16(&h[20], placeable_checksum(h.data()));
    return h;
}

void ScreenLibrary::load_page_pictures(std::string_view page_text) {
    // A reference that crosses this cut loses its closing mark, which ends the scan.
    const std::string text(page_text.substr(0, PAGE_TEXT_SCANNED));
    picture_count_ = 0;
    std::size_t pos = 0;
    while (picture_count_ < PICTURE_LIST_LIMIT) {
        // '{' is looked for only when no '<' remains from pos on. In "{a 1 1 2 2}<b 1 1 2 2>" the
        // first find lands on b, and the reference to a is passed over.
        std::size_t open = text.find('<', pos), close = std::string::npos;
        if (open != std::string::npos) {
            close = text.find('>', open + 1);
            picture_order_ = 1;
            if (close == std::string::npos) return;
        } else {
            open = text.find('{', pos);
            if (open == std::string::npos) return;
            close = text.find('}', open + 1);
            if (close == std::string::npos) return;
            picture_order_ = 0;
        }
        PictureEntry& e = pictures_[static_cast<std::size_t>(picture_count_)];
        // The count moves only on success, so the slot of a failed reference is used again by the
        // next one.
        if (load_picture_reference(e, std::string_view(text).substr(open + 1, close - open - 1), 0, 1) == 1)
            ++picture_count_;
        pos = close + 1;
    }
}

void ScreenLibrary::free_picture(PictureEntry& entry) {
    // The drawing is released before the reset below, which wipes both the kind and the drawing it
    // refers to.
    if (entry.kind == 4) free_drawing(entry.drawing);
    entry = PictureEntry{};
}

void ScreenLibrary::free_page_pictures() {
    for (int32_t i = 0; i < picture_count_; ++i) free_picture(pictures_[static_cast<std::size_t>(i)]);
    picture_count_ = 0;
}

// Returns 1 with the entry's cells set, or 0 with the reason in why when the caller passed one.
// The number picks the drawing inside the file; base_cell shifts both cells.
int32_t ScreenLibrary::load_picture_reference(PictureEntry& entry, std::string_view reference, int32_t base_cell,
                                              int32_t number, std::string* why) {
    const auto fails = [&](std::string reason) {
        if (why != nullptr) *why = std::move(reason);
        return 0;
    };
    std::istringstream in{std::string(reference)};
    std::string name;
    int32_t c1 = 0, r1 = 0, c2 = 0, r2 = 0;
    // The name ends at the first blank, and anything after the fourth number is ignored.
    if (!(in >> name >> c1 >> r1 >> c2 >> r2)) return fails("not a file name and four numbers");
    // A page names a picture file by its bare name: one that would leave its folder names none.
    if (name.find('/') != std::string::npos || name == "." || name == "..")
        return fails("a picture is named without a folder");
    // Must precede the picture_kind calls, which judge the name by its extension.
    if (name.find('.') == std::string::npos) name += ".QZD";

    // A drawing is looked for beside the job's reports, then in the program folder; a metafile in
    // the program folder. Never in whatever folder the process happens to run in.
    std::string path;
    std::vector<std::string> folders;
    if (picture_kind(name) == PictureKind::Drawing) folders.push_back(output_folder_);
    folders.push_back(program_folder_);
    std::string looked;
    for (const std::string& folder : folders) {
        // With an empty folder the bare name would be opened relative to the working directory.
        if (folder.empty()) continue;
        looked += (looked.empty() ? "" : " or ") + folder;
        // Folder and name are joined as they stand, so a folder string must bring its own trailing
        // separator.
        if (file_exists(folder + name)) {
            path = folder + name;
            break;
        }
    }
    if (path.empty())
        return fails(name + " not found" + (looked.empty() ? std::string(" (no folder to look in)") : " in " + looked));
    // Only a regular file is read: a FIFO would hold the page, or the print, until someone wrote it.
    std::error_code ec;
    if (!fs::is_regular_file(fs::status(path, ec))) return fails(path + " is not a regular file");
    if (load_picture_file(entry, path, number) != 1) {
        return fails(path + (picture_kind(name) == PictureKind::Drawing ? " holds no drawing " + std::to_string(number)
                                                                         : " is a kind of picture not drawn here"));
    }
    // Columns and rows count from 1, cells from 0: column 5 of row 3 with base 0 is 2 * 80 + 4 =
    // 164.
    entry.start_cell = base_cell + (r1 - 1) * CELLS_PER_ROW + (c1 - 1);
    entry.end_cell = base_cell + (r2 - 1) * CELLS_PER_ROW + (c2 - 1);
    return 1;
}

int32_t ScreenLibrary::load_picture_file(PictureEntry& entry, const std::string& file, int32_t number) {
    switch (picture_kind(file)) {
        case PictureKind::Drawing:
            if (load_drawing(entry.drawing, file, number) != 1) return 0;
            entry.kind = 4;
            return 1;
        case PictureKind::Windows: {
            // The header and bits are read, but nothing here can play a metafile: the picture is
            // skipped as one that cannot be read.
            std::array<unsigned char, PLACEABLE_HEADER_BYTES> header{};
            // The probe takes the kind set by the loader, so the caller's entry is not marked as
            // holding a metafile.
            PictureEntry probe;
            load_placeable_metafile(file, header, probe);
            return 0;
        }
        case PictureKind::Enhanced:
        case PictureKind::Other:
            return 0;
    }
    return 0;
}

// True means kind 2 with the bits in metafile_bits_. A file too short for the key, or with another
// key, gives false and kind 3 without a message; the later failures show one.
bool ScreenLibrary::load_placeable_metafile(const std::string& file,
                                            std::array<unsigned char, PLACEABLE_HEADER_BYTES>& header,
                                            PictureEntry& entry) {
    std::ifstream in(file, std::ios::binary);
    std::error_code ec;
    const auto size = static_cast<int64_t>(fs::file_size(file, ec));
    if (!in || ec) return false;
    header.fill(0);
    in.read(reinterpret_cast<char*>(header.data()), PLACEABLE_HEADER_BYTES);
    // The byte count tells a file without the key from one that has the key but a cut-off header.
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got < 4 || get_u32(header.data()) != PLACEABLE_KEY) {
        entry.kind = 3;
        return false;
    }
    if (got < PLACEABLE_HEADER_BYTES) {
        show_message("Unable to read placeable header", "");
        return false;
    }
    unsigned char meta[METAFILE_HEADER_BYTES];
    if (!in.read(reinterpret_cast<char*>(meta), sizeof meta)) {
        show_message("Unable to read metafile header", "");
        return false;
    }
    // The size in 16-bit words comes from the file: it must fit in what the file holds behind
    // the placeable header before anything is allocated.
    const int64_t bytes = 2 * static_cast<int64_t>(get_u32(meta + 6));
    // The doubling is done in 64 bits: a stored size of 0x80000000 words is 4294967296 bytes,
    // which would wrap to 0 in 32 bits and pass this test.
    if (bytes > size - static_cast<int64_t>(PLACEABLE_HEADER_BYTES)) {
        show_message("Unable to read metafile bits", "");
        return false;
    }
    metafile_bits_.assign(static_cast<std::size_t>(bytes), 0);
    // Goes back over the metafile header already read, because it is the first part of the bits.
    in.seekg(static_cast<std::streamoff>(PLACEABLE_HEADER_BYTES));
    if (!in.read(reinterpret_cast<char*>(metafile_bits_.data()), static_cast<std::streamsize>(bytes))) {
        show_message("Unable to read metafile bits", "");
        metafile_bits_.clear();
        return false;
    }
    entry.kind = 2;
    return true;
}

void ScreenLibrary::set_picture_mapping(DrawingDevice& dc,
                                        const std::array<unsigned char, PLACEABLE_HEADER_BYTES>& header,
                                        DeviceRect rect) {
    const int32_t left = get_i16(&header[6]), top = get_i16(&header[8]);
    const int32_t right = get_i16(&header[10]), bottom = get_i16(&header[12]);
    DeviceMapping m;
    // Width and height scale separately, so the frame fills the rectangle even if that distorts
    // it. A frame from -100 to 900 is 1000 units wide; in a rectangle 500 wide each unit takes
    // half a device unit.
    m.isotropic = false;
    m.window_origin = {left, top};
    m.window_extent = {std::abs(right - left), std::abs(bottom - top)};
    m.viewport_origin = {rect.left, rect.top};
    m.viewport_extent = {rect.width(), rect.height()};
    dc.set_mapping(m);
}

void ScreenLibrary::play_picture(PictureEntry& entry, DrawingDevice& dc, DeviceRect rect) {
    // Only drawings can be played here; the metafile kinds are never loaded.
    if (entry.kind == 4) render_drawing(entry, dc, rect);
}

// The point packs x in the low 16 bits and y in the high ones: 0x00140032 is x 50, y 20. All four
// edges count as inside, the lowest index wins where pictures overlap, and index is left alone on
// a miss.
int32_t ScreenLibrary::picture_at_point(uint32_t point, int32_t& index) const {
    const auto x = static_cast<int32_t>(point & 0xFFFF), y = static_cast<int32_t>(point >> 16);
    for (int32_t i = 0; i < picture_count_; ++i) {
        const PictureEntry& e = pictures_[static_cast<std::size_t>(i)];
        if (e.kind == 4 && x >= e.device.left && x <= e.device.right && y >= e.device.top && y <= e.device.bottom) {
            index = i;
            return 1;
        }
    }
    return 0;
}

}  // namespace wymo
