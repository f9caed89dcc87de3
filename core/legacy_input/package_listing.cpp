#include "core/legacy_input/package_listing.h"

#include "core/base/line_format.h"
#include "core/base/units.h"
#include "core/core.h"
#include "core/pages/page_control.h"
#include "core/run/blocks_q.h"
#include "core/run/unit_factors.h"

namespace wymo {

namespace {

// Version = whole part + hundredths / 100, as the packages state their release.
double version_of(int64_t whole, int64_t hundredths) { return static_cast<double>(whole) + hundredths / 100.0; }

void write_identity(Core& c, int64_t unit, double version, const FixedText<1>& status, const FixedText<6>& code,
                    const FixedText<60>& title) {
    c.units.write_line(unit, Line().X(5).A(code.view()).X(1).F(5, 2, version).A(status.view()).X(1)
                                 .A(title.view()).view());
    c.units.write_line(unit, "");
}

}  // namespace

void DUMMY_PACKAGE_IDENTITY(double& version, FixedText<1>& status, FixedText<6>& code, FixedText<60>& title) {
    code = "NEL40";
    title = "DUMMY DELK / NEL40 INTERFACE";
    version = version_of(0, 0);
    status = " ";
}

void STANDARD_PACKAGE_IDENTITY(double& version, FixedText<1>& status, FixedText<6>& code, FixedText<60>& title) {
    code = "KELPA";
    title = "DELK STANDARD HEAT TRANSFER AND PRESSURE DROP PACKAGE";
    version = version_of(4, 50);
    status = " ";
}

void LEGACY_PACKAGE_LISTING(Core& c, int64_t unit) {
    if (unit == c.QDVICE.MLNPRQ) REPORT_PAGE_CONTROL(c, 12, SECTION_CURRENT, 0);
    if (c.QCNTRL.INOUTQ != 2) return;
    for (int i = 0; i < 3; ++i) c.units.write_line(unit, "");
    c.units.write_line(unit, "     THIS PROGRAM CONTAINS THE FOLLOWING DELK STANDARD PACKAGES:");
    c.units.write_line(unit, "");
    c.units.write_line(unit, "");
    double version = 0;
    FixedText<1> status;
    FixedText<6> code;
    FixedText<60> title;
    PROPERTY_PACKAGE_IDENTITY(c, version, status, code, title);
    write_identity(c, unit, version, status, code, title);
    DUMMY_PACKAGE_IDENTITY(version, status, code, title);
    write_identity(c, unit, version, status, code, title);
    STANDARD_PACKAGE_IDENTITY(version, status, code, title);
    write_identity(c, unit, version, status, code, title);
}

}  // namespace wymo
