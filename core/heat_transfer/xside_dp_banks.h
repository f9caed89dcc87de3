#pragma once
// X-side pressure-drop correlations of one tube row, for the flow of one tube element: finned
// banks (the P.F.R. (1976) family, tube in plate, the maker's method and its variants, ESCOA,
// low fins) and plain banks (an Euler-number method for the bundle, the ESDU form for a steam
// coil). Each returns the drop across one row in Pa, positive for a loss, except the Euler form,
// which returns the whole bundle's drop and a status. Range messages are counted (action word 2,
// which the status takes); only the ESDU form's layout message stops the case.
#include <cstdint>

#include "core/base/farray.h"

namespace wymo {

struct Core;

// P.F.R. family, f = K (150/Re + 1.8 Re^-0.2) r^0.35 (r > 4) or 13.5 K Re^-0.3 r^-0.42, r = p_l/D_h;
// 4503 for Re outside 400 to 10000. High fins: K 1.0, in-line 0.6.
void XSIDE_DP_PFR_HIGH_FIN(Core& c, double D_h, double rho, double G, double Re, double& PDBNR, int64_t& IERFTL);
// Serrated fins: K 1.4, in-line 0.84.
void XSIDE_DP_PFR_FIN_TYPE9(Core& c, double D_h, double rho, double G, double Re, double& PDBNR, int64_t& IERFTL);
// Studs (fin types above 10; any other type leaves PDBNR as it is): K 1.4/0.84 for type 12,
// 0.91/0.55 otherwise; no range check.
void XSIDE_DP_FIN_TYPE_ABOVE10(Core& c, double D_h, double rho, double G, double Re, double& PDBNR,
                               int64_t fin_type);
// Tube in plate, f = (110/Re + 1.35 Re^-0.2) (p_l/D_h)^0.35; in-line 0.6 f with 4507.
void XSIDE_DP_FIN_TYPE7(Core& c, double D_h, double rho, double G, double Re, double& PDBNR, int64_t& IERFTL);

// The maker's method (method words 2, 5, 6, 7) for the bundle, returned per row.
void XSIDE_DP_FIN_GEOMETRY_METHOD(Core& c,
                                  double d_o, double d_r, double d_f,  // in: m
                                  int64_t N_m, int64_t N_r,            // in: tubes per row, rows
                                  double p_l, double p_t,              // in: m
                                  double n_f,                          // in: fins per metre
                                  double t_f,                          // in: m
                                  double ZDTUEQ,                       // in: effective tube length, m
                                  double W,                            // in: element flow, kg/s
                                  double rho, double mu,               // in
                                  double T,                            // in: K
                                  int64_t method,                      // in: method word
                                  double& PDBNR,                       // out: Pa
                                  double A);                           // in: free-flow area, m2

// ESCOA in inch, pound and foot units; 4527 for a gap flux outside 500 to 30000 lb/(h ft2).
void XSIDE_DP_ESCOA(Core& c, double d_r, double rho, double G_E, double Re_E, double& PDBNR, int64_t tube_type,
                    int64_t& IERFTL);

// Low fins by the low-fin option of the step geometry: option 3 its own form (4504 to 4507),
// any other the friction library's low-fin form.
void XSIDE_DP_LOW_FIN(Core& c, double d_r, double d_f, double rho, double G, double h_f, double Re_r, double s_f,
                      double& PDBNR, int64_t& IERFTL);

// Statuses of the Euler form.
inline constexpr int64_t EULER_TRANSVERSE_RATIO = 1;
inline constexpr int64_t EULER_LONGITUDINAL_RATIO = 2;
inline constexpr int64_t EULER_REYNOLDS = 3;

// Plain banks by Euler curves: the whole bundle's drop; the status carries the cause of a value
// outside the tables (1, 2: extrapolated, 3: no drop) with the value and the limits.
void XSIDE_DP_PLAIN_TUBES_EULER(double W,         // in: element flow, kg/s
                                double A,         // in: free-flow area, m2
                                double d_o,       // in: m
                                double p_t,       // in: m
                                double p_l,       // in: m
                                int64_t N_r,      // in: rows
                                double mu,        // in: Pa s
                                double mu_w,      // in: Pa s at the wall
                                double rho,       // in: kg/m3
                                int64_t JTPBNQ,   // in: bundle type, 1 in-line
                                int64_t JSTHTQ,   // in: heat direction, 1 x-side heated
                                double& dp,       // out: Pa, the bundle
                                int64_t& status,  // out
                                double& value,    // out: the offending value
                                FArray<double, 2>& limits);  // out

// The geometry factor k_1, the row factor z and the Euler number of the form, for checking.
double euler_geometry_factor(bool in_line, double a, double b, double Re);
double euler_row_factor(bool in_line, int64_t N_r, double Re);

// Plain-tube steam coil by the ESDU form, per row; layouts 5 and 6 stop the case (4510).
void XSIDE_DP_PLAIN_TUBES_ESDU(Core& c, double d_o, double rho, double G, double Re, double& PDBNR,
                               int64_t& IERFTL);

}  // namespace wymo
