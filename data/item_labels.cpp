#include "data/item_labels.h"

namespace wymo {

namespace {

struct LabelRecord {
    int64_t record;
    int64_t first_slot;
    std::string_view labels[6];  // fields 1-6; empty: the field has no label
};

// Records in increasing number, six slots each; record 750 starts in the sixth slot of 710,
// which carries 750's first label.
constexpr LabelRecord LABEL_RECORDS[] = {
    {13, 1, {"", "", "", "", "", "Dimensional standard"}},
    {15, 7, {"Condensation heat transfe", "", "", "", "", ""}},
    {16, 13, {"", "", "", "", "No.design mode iterations", "Design Code"}},
    {20, 19, {"Equipment type", "Calc. steps per tube", "Tube side flow distribn.", "X-side radiation ht.trans", "Program calculation mode", "Simulation calculation"}},
    {21, 25, {"No.main iterations", "", "Main iteration accuracy %", "Calculation accuracy %", "", "Max.No. design iterations"}},
    {30, 31, {"Time for power costs", "Power cost per kWh", "Optimization criteria", "Design with fixed sizes", "", ""}},
    {102, 37, {"Bays per unit", "Bundles per bay", "Fans per bay", "Fan configuration", "Exchanger frame type", ""}},
    {103, 43, {"Header type", "Depth of header", "Depth of other header", "Vel.heads-perf.pass plate", "U-bend configuration", ""}},
    {104, 49, {"Number of TS nozzles-In", "Number of TS nozzles-Out", "Nozzle actual ID-In, TS", "Nozzle actual ID-Out, TS", "", ""}},
    {105, 55, {"Tube passes per bundle", "Tube rows deep", "Bundle type", "Angle of outside flow", "Tube side flow direction", "Flow orientation TS to XS"}},
    {106, 61, {"Tube rows per pass", "Max.No.tubes / row / pass", "Tube layout type", "Max.tube support spacing", "No.tube supports / bundle", "Tube support width"}},
    {107, 67, {"Number of circuits", "Header wall thickness", "Other hdr.wall thickness", "Tubesheet thickness", "TuSheet thick.-other hdr", "Lowfin tube calc. method"}},
    {108, 73, {"Bundle:last tube number", "Bundle:pass number set", "", "", "", ""}},
    {109, 79, {"Number of tubes / bundle", "Effective tube length", "Tube length", "Transverse pitch", "Tube layout angle", "Longitudinal pitch"}},
    {110, 85, {"Tube inside diameter", "Tube outside diameter", "", "Number of tube types", "Tube shape", "Highfin tube calc.method"}},
    {111, 91, {"Fin type", "Fin frequency", "Fin tip diameter", "Mean fin thickness", "Fin root diameter", "Heat transfer area scaler"}},
    {112, 97, {"Number of studs per crown", "Stud width", "Serration width", "Serration length", "Serration fin method", ""}},
    {113, 103, {"Last row of tubes", "", "", "Nozzle orientation TS", "Nozzle orientation TS", ""}},
    {120, 109, {"", "", "", "", "Nozz. flange thickness TS", "Nozz. flange thickness TS"}},
    {122, 115, {"", "", "", "", "Nozzle flange diameter TS", "Nozzle flange diameter TS"}},
    {124, 121, {"", "", "", "", "Nozzle actual OD TS", "Nozzle actual OD TS"}},
    {126, 127, {"Major axis OD", "Minor axis OD", "Tube wall thickness", "Major axis fin OD", "Minor axis fin OD", "Fin root thickness"}},
    {141, 133, {"Tube material", "Tube thermal conductivity", "Tube material density", "Fin material", "Fin thermal conductivity", "Fin material density"}},
    {142, 139, {"Tube insert", "Tube surface type", "Tube wall roughness", "Header material", "Header density", "Tubesheet material"}},
    {160, 145, {"Louver type", "Louver opening angle", "Steam coil", "Louver control", "Fan pitch control", "Fan drive type"}},
    {161, 151, {"Plenum depth", "Ground clearance", "Exit press.recovery coef.", "Chimney ht. above bundle", "Fan guard pr.loss coef.", "Fan guard support DP coef"}},
    {162, 157, {"Fan drive efficiency %", "Fan static efficiency %", "Fan diameter", "Fan speed (rpm)", "Fan inlet type", "No.sides air to fan"}},
    {164, 163, {"Char.fan diameter", "Char.fan speed(rpm)", "Reference air density", "Use input fan curve", "Louver pressure loss coef", ""}},
    {165, 169, {"Fan volumetric flow rate", "Fan static pressure", "Fan static efficiency %", "", "", ""}},
    {170, 175, {"Max.tube length", "Min.tube length", "Max.tube passes / bundle", "Min.tube passes / bundle", "Tube length increment", "Minimum % excess surface"}},
    {171, 181, {"Max.bundle width", "Min.bundle width", "Max.bay width", "Min.bay width", "Max.tube rows deep", "Min.tube rows deep"}},
    {172, 187, {"Fan power maximum", "Min.bundles per bay", "Min.bays per unit", "Min.fans per bay", "Design pressure", "Design temperature"}},
    {202, 193, {"", "Mass flow rate (total)", "T-side inlet quality", "T-side outlet quality", "Tube side composn. spec.", "Tube side application"}},
    {204, 199, {"T-side inlet temperature", "T-side outlet temperature", "T-side inlet pressure", "Estimated press. drop TS", "T-side outlet pressure", ""}},
    {205, 205, {"Heat exchanged", "", "", "", "", ""}},
    {206, 211, {"Liquid heat trans.coeff.", "2-phase heat trans.coeff.", "Vapor heat trans.coeff.", "", "", ""}},
    {210, 217, {"2-liq.phase visc.method", "Wet wall desuperheating", "Material standard", "T-side Press.drop include", "", "Dimensional standard"}},
    {220, 223, {"Enhancement type", "", "T-side HTC factor", "T-side friction dp factor", "Enhancement first pass", "Enhancement last pass"}},
    {221, 229, {"Twisted tape thickness", "180 Degree twist pitch", "Corrosion allowance", "Code stamp", "", ""}},
    {230, 235, {"Reynolds number(1)", "Heat transfer j factor(1)", "Frictional f factor(1)", "Reynolds number(2)", "Heat transfer j factor(2)", "Frictional f factor(2)"}},
    {240, 241, {"Fouling option TS", "Fouling resistance TS", "Fouling therm.cond.TS", "Fouling thickness TS", "Fouling in htc+dp calc", ""}},
    {241, 247, {"Fouling fluid curve group", "Fouling curve", "", "", "", ""}},
    {242, 253, {"Fouling resistance TS", "Length for TS fouling", "Quality for TS fouling", "Temp. for TS fouling", "Velocity for TS fouling", ""}},
    {243, 259, {"Fouling rest.(liq) TS", "Fouling rest.(2-ph) TS", "Fouling rest.(vap) TS", "", "", ""}},
    {244, 265, {"", "Air/Gas mass flow rate", "X-side inlet quality", "X-side outlet quality", "X-side composition spec.", ""}},
    {245, 271, {"", "", "X-side inlet pressure", "X-side allowed pr.drop", "X-side outlet pressure", ""}},
    {248, 277, {"", "", "X-side preset (vap) HTC", "", "", ""}},
    {250, 283, {"Outside tube application", "", "Format of input data", "", "", ""}},
    {251, 289, {"Air/gas dry bulb inlet T", "Inlet pressure (gauge)", "Inlet humidity option", "", "Min.ambient temperature", "Altitude above sea level"}},
    {252, 295, {"Air/gas dry bulb outlet T", "", "", "", "", ""}},
    {253, 301, {"Fouling thickness XS(1)", "Last row-fouling thick.1", "Fouling thickness XS(2)", "1st row-fouling thick.2", "Fouling therm.cond.XS", "Fouling resistance XS"}},
    {254, 307, {"X-side flow parameter (1)", "X-side  Ho parameter (1)", "X-side dp parameter (1)", "X-side flow parameter (2)", "X-side  Ho parameter (2)", "X-side dp parameter (2)"}},
    {256, 313, {"X-side  Ho curve coeff.", "X-side  Ho curve exponent", "X-side dp curve coeff.", "X-side dp curve exponent.", "Xside dp scaling factor (", "X-side  Ho scaling factor"}},
    {269, 319, {"Required face velocity", "Required bundle pr.drop", "Min.X-side face velocity", "Max.X-side face velocity", "Temp. approach limit", ""}},
    {270, 325, {"", "T-side allowed pr.drop", "Max.T-side velocity", "Min.T-side velocity", "Max.tube side RhoV2", "Min.tube side RhoV2"}},
    {275, 331, {"Pressures for properties", "", "", "", "", ""}},
    {280, 337, {"Humidity ratio", "Relative humidity (%)", "Fouling option XS", "Gas mol.frac.radiating", "X-side pressure spec.", "Gas mol.frac. CO2"}},
    {281, 343, {"No.pressure levels TS", "No.property points TS", "Temps.option: TS props.", "Temp.range upper TS", "Temp.range lower TS", "Gas mol.frac. H2O"}},
    {283, 349, {"No.pressure levels XS", "No.property points XS", "Temps.option: XS props.", "Temp.range upper XS", "Temp.range lower XS", ""}},
    {285, 355, {"", "Min.X-side outlet temp.", "Max.X-side outlet temp.", "No. X-side outlet temps.", "Max.T-side nozz.pr.loss %", ""}},
    {602, 361, {"Flow elems.along bundle", "Flow elems.across bundle", "", "", "", ""}},
    {603, 367, {"Flow dist.element(flow)", "Flow dist.% flow value", "", "", "", ""}},
    {604, 373, {"Flow dist.element(T)", "Flow dist.temperature", "", "", "", ""}},
    {611, 379, {"Bay walkway width", "Walkway floor thickness", "Bay walkway offset", "F-walkway beyond fan axis", "Fan walkway width", ""}},
    {612, 385, {"H-walkway floor to header", "Header walkway width", "Walkway rail height", "Walkway rail post spacing", "Header walkway offset", ""}},
    {613, 391, {"F-walkway dist.fan axis", "W-way dist.below fan ring", "", "", "", ""}},
    {615, 397, {"Fan motor body diameter", "Fan motor body length", "Radial offset shaft end", "Vert.offset shaft end", "Fan motor shaft length", ""}},
    {616, 403, {"Fan ring length/fan diam.", "Fan motor:fr.len.section", "Fan entry lip wid.-radial", "Fan motor:frac.diam.sect.", "Fan Center offset", ""}},
    {617, 409, {"Fan entry height/fan diam", "Angle of motors(not last)", "Angle of last fan motor", "Fan motor shaft diameter", "Fan motor orientation", ""}},
    {618, 415, {"Motor:fr.len.sec.nr.shaft", "Motor:fr.diam.sec.nr.shft", "Motor:rad.near sect./len.", "Motor:rad.far sect./len.", "Plenum tr.len./fan diam.", ""}},
    {619, 421, {"Plenum depth/fan diam.", "Fan ring dist./length", "", "", "", ""}},
    {621, 427, {"Bundle drainage angle", "Angle sideframe to horiz.", "", "", "", ""}},
    {623, 433, {"Top sideframe to last fin", "Width of sideframe", "Bottom sideframe-1st fin", "Header side tube clearnce", "Header top tube clearance", ""}},
    {624, 439, {"Header bottom tube clrnce", "Plenum-bund.frame X-clear", "Bundle spacing within bay", "Bundle spacing:inter-bay", "Plenum-TuSht Z-clearance", ""}},
    {627, 445, {"Total width side frames", "Supp.leg clear-TSht/Plen.", "No.support legs in Z dirn", "Bays share support legs", "Supp.leg clearance: side", ""}},
    {628, 451, {"Corner supp.leg X-width", "Corner supp.leg Z-depth", "", "", "", ""}},
    {629, 457, {"Nozzle length TS", "Nozzle length TS", "Tube pass options", "", "", ""}},
    {630, 463, {"Maximum bays per unit", "Plenum type", "Fan selection method", "Corner rad.far motor", "", ""}},
    {637, 469, {"Corner rad.near motor", "Diam.far motor sect.", "Diam.near motor sect.", "Length far motor sect.", "Length near motor sect.", ""}},
    {638, 475, {"Trans.plenum wall length", "Dist.-fan ring in plenum", "Fan ring length-flow dirn", "", "Nozzle nom.pipe size TS", "Nozzle nom.pipe size TS"}},
    {639, 481, {"", "Nozzle wall thickness TS", "Nozzle wall thickness TS", "", "", ""}},
    {641, 487, {"", "Bay walkway", "Fan walkway", "Header walkway", "No.Tubins insert types", ""}},
    {642, 493, {"", "", "", "", "Flow fraction of air", ""}},
    {643, 499, {"Multiple services/bay", "Bay width", "", "", "", "Perf.database type TS"}},
    {710, 505, {"T-side Reynolds number", "T-side friction factor", "T-side Colburn factor", "", "", "tubINS calculation type"}},
    {750, 510, {"tubINS calculation type", "tubINS insert:last pass", "tubINS insert:first pass", "", "", ""}},
};

constexpr FArray<int64_t, ITEM_LABEL_RECORDS> build_index() {
    FArray<int64_t, ITEM_LABEL_RECORDS> index{};
    for (const LabelRecord& r : LABEL_RECORDS) index(r.record) = r.first_slot;
    return index;
}

constexpr FArray<ItemLabel, ITEM_LABEL_SLOTS> build_table() {
    FArray<ItemLabel, ITEM_LABEL_SLOTS> table{};
    for (const LabelRecord& r : LABEL_RECORDS)
        for (int64_t f = 1; f <= 6; ++f)
            if (!r.labels[f - 1].empty()) table(r.first_slot + f - 1) = r.labels[f - 1];  // cut to 25
    return table;
}

}  // namespace

constexpr FArray<int64_t, ITEM_LABEL_RECORDS> ITEM_LABEL_INDEX = build_index();
constexpr FArray<ItemLabel, ITEM_LABEL_SLOTS> ITEM_LABEL_TABLE = build_table();

static_assert(sizeof(LABEL_RECORDS) / sizeof(LABEL_RECORDS[0]) == 86);
static_assert(ITEM_LABEL_INDEX(13) == 1 && ITEM_LABEL_INDEX(105) == 55 && ITEM_LABEL_INDEX(750) == 510);
static_assert(ITEM_LABEL_INDEX(635) == 0);
static_assert(ITEM_LABEL_TABLE(58) == "Angle of outside flow");
static_assert(ITEM_LABEL_TABLE(510) == "tubINS calculation type" && ITEM_LABEL_TABLE(515) == "");

int64_t item_label_index(int64_t record) {
    return (record >= 1 && record <= ITEM_LABEL_RECORDS) ? ITEM_LABEL_INDEX(record) : 0;
}

ItemLabel item_label_at(int64_t slot) {
    return (slot >= 1 && slot <= ITEM_LABEL_SLOTS) ? ITEM_LABEL_TABLE(slot) : ItemLabel{};
}

}  // namespace wymo
