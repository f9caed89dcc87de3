// The engine's own material table for the material numbers of the ASME range: the default
// materials of the built-in indices, made from public data. Each value names its source.
//
// Layout (a host table that replaces this one follows it):
//   # a comment line; blank lines are skipped
//   material N            starts the block of material number N (1-8999, not 2000-3999)
//   name TEXT             the name shown for the material, at most 22 characters
//   stands-for TEXT       the material standard and grade whose values the block gives
//   class N               1 carbon steel, 2 low-alloy steel, 3-10 as below
//   kind N                0, or 51 for a material without standard pipe sizes
//   density V | SOURCE                         kg/m3, 100 to 25000
//   conductivity T:V T:V ... | SOURCE          T in K (1 to 4000), V in W/(m K) (0.01 to 5000);
//                                              temperatures on one step
//   expansion T:V ... | SOURCE                 mean coefficient, 1e-6/K (0.001 to 1000)
//   modulus T:V ... | SOURCE                   GPa (0.001 to 1500)
//   yield V ksi|MPa | SOURCE                   specified minimum at room temperature
//   tensile V ksi|MPa | SOURCE                 specified minimum at room temperature
//                                              (either 0.1 to 10000 MPa)
//   end
// Every value line names its source after "|". Strengths given in ksi are converted at
// 6.894757 MPa/ksi, so that the US-customary minimums of the standards hold exactly.
//
// Classes 3-10 (the machining classes of the cost estimate): 3 high-alloy steels (austenitic,
// ferritic, martensitic and duplex stainless steels), 4 nickel and nickel alloys, 5 copper and
// copper alloys, 6 aluminium alloys, 7 titanium, zirconium and tantalum, 8 ceramics.
//
// Limits: the allowable stress is one point, at 37.78 degC (100 degF), min(tensile/3.5,
// 2/3 yield), the room-temperature basis of ASME VIII-1; it does not fall with temperature, so
// walls of hot parts come out thinner than a code calculation gives. No prices (the cost data's
// price list gives them). Densities and conductivities are typical values for heat transfer and
// weights; design to code needs licensed code data, given as a table of this layout.
//
// Sources:
//   [I]   F. P. Incropera, D. P. DeWitt et al., Fundamentals of Heat and Mass Transfer, 6th ed.,
//         Wiley 2007, Table A.1 (metallic solids).
//   [ASM] ASM Handbook, Vol. 1 (irons and steels) and Vol. 2 (nonferrous alloys), ASM
//         International 1990, typical physical properties; [CDA] the Copper Development
//         Association's standard designations data (copper alloys); [PRD] the producers' published
//         data sheets of the nickel alloys and duplex steel (typical values).
//   [M]   R. G. Munro, Material properties of a sintered alpha-SiC, J. Phys. Chem. Ref. Data 26
//         (1997) 1195.
//   ASTM/ASME: the specified minimum tensile and yield strengths of the named material standard and
//         grade (ASME Section II-A and II-B, identical to the ASTM standard of the same number).
#include "data/material_library_table.h"

namespace wymo {

const std::string_view BUILT_IN_MATERIAL_TABLE = R"TABLE(
# ---- carbon and low-alloy steels -------------------------------------------------------------
material 1109
name Carbon steel
stands-for SA-106 Grade B seamless pipe
class 1
kind 0
density 7854 | [I] plain carbon steel (Mn <= 1 %, Si <= 0.1 %)
conductivity 300:60.5 400:56.7 600:48.0 800:39.2 1000:30.0 | [I] plain carbon steel
expansion 293:11.7 | [ASM] carbon steel, 20-100 degC
modulus 293:200 | [ASM] carbon steel
yield 35 ksi | ASTM A106 / ASME SA-106 Grade B
tensile 60 ksi | ASTM A106 / ASME SA-106 Grade B
end

material 1116
name C-1/2Mo steel
stands-for SA-335 Grade P1 seamless pipe
class 2
kind 0
density 7854 | [I] plain carbon steel (C-1/2Mo taken with carbon steel)
conductivity 300:60.5 400:56.7 600:48.0 800:39.2 1000:30.0 | [I] plain carbon steel (C-1/2Mo taken with carbon steel)
yield 30 ksi | ASTM A335 / ASME SA-335 Grade P1
tensile 55 ksi | ASTM A335 / ASME SA-335 Grade P1
end

material 1118
name 1/2Cr-1/2Mo steel
stands-for SA-335 Grade P2 seamless pipe
class 2
kind 0
density 7822 | [I] chromium (low) steel 1/2Cr-1/4Mo-Si
conductivity 300:37.7 400:38.2 600:36.7 800:33.3 1000:26.9 | [I] chromium (low) steel 1/2Cr-1/4Mo-Si
yield 30 ksi | ASTM A335 / ASME SA-335 Grade P2
tensile 55 ksi | ASTM A335 / ASME SA-335 Grade P2
end

material 1120
name 1Cr-1/2Mo steel
stands-for SA-335 Grade P12 seamless pipe
class 2
kind 0
density 7858 | [I] chromium (low) steel 1Cr-1/2Mo
conductivity 300:42.3 400:42.0 600:39.1 800:34.5 1000:27.4 | [I] chromium (low) steel 1Cr-1/2Mo
yield 32 ksi | ASTM A335 / ASME SA-335 Grade P12
tensile 60 ksi | ASTM A335 / ASME SA-335 Grade P12
end

material 1122
name 1-1/4Cr-1/2Mo steel
stands-for SA-335 Grade P11 seamless pipe
class 2
kind 0
density 7858 | [I] chromium (low) steel 1Cr-1/2Mo, the nearest row
conductivity 300:42.3 400:42.0 600:39.1 800:34.5 1000:27.4 | [I] chromium (low) steel 1Cr-1/2Mo, the nearest row
yield 30 ksi | ASTM A335 / ASME SA-335 Grade P11
tensile 60 ksi | ASTM A335 / ASME SA-335 Grade P11
end

material 1117
name 2-1/4Cr-1Mo steel
stands-for SA-335 Grade P22 seamless pipe
class 2
kind 0
density 7858 | [I] chromium (low) steel 1Cr-1/2Mo, the nearest row
conductivity 300:42.3 400:42.0 600:39.1 800:34.5 1000:27.4 | [I] chromium (low) steel 1Cr-1/2Mo, the nearest row
yield 30 ksi | ASTM A335 / ASME SA-335 Grade P22
tensile 60 ksi | ASTM A335 / ASME SA-335 Grade P22
end

material 1291
name 5Cr-1/2Mo steel
stands-for SA-335 Grade P5 seamless pipe
class 2
kind 0
density 7800 | [ASM] 5Cr-0.5Mo steel (type 501)
conductivity 373:36.7 | [ASM] 5Cr-0.5Mo steel (type 501), at 100 degC
yield 30 ksi | ASTM A335 / ASME SA-335 Grade P5
tensile 60 ksi | ASTM A335 / ASME SA-335 Grade P5
end

material 4388
name 3-1/2Ni steel
stands-for SA-333 Grade 3 seamless pipe
class 2
kind 0
density 7850 | [ASM] 3.5 % nickel steel
conductivity 373:36.4 | [ASM] 3.5 % nickel steel, at 100 degC
yield 35 ksi | ASTM A333 / ASME SA-333 Grade 3
tensile 65 ksi | ASTM A333 / ASME SA-333 Grade 3
end

# ---- stainless steels ------------------------------------------------------------------------
material 1123
name SS 304
stands-for SA-312 TP304 pipe
class 3
kind 0
density 7900 | [I] AISI 304
conductivity 100:9.2 200:12.6 300:14.9 400:16.6 600:19.8 800:22.6 1000:25.4 1200:28.0 1500:31.7 | [I] AISI 304
expansion 293:17.3 | [ASM] type 304, 0-100 degC
modulus 293:193 | [ASM] type 304
yield 30 ksi | ASTM A312 / ASME SA-312 TP304
tensile 75 ksi | ASTM A312 / ASME SA-312 TP304
end

material 1125
name SS 304L
stands-for SA-312 TP304L pipe
class 3
kind 0
density 7900 | [I] AISI 304 (304L taken with 304)
conductivity 100:9.2 200:12.6 300:14.9 400:16.6 600:19.8 800:22.6 1000:25.4 1200:28.0 1500:31.7 | [I] AISI 304 (304L taken with 304)
yield 25 ksi | ASTM A312 / ASME SA-312 TP304L
tensile 70 ksi | ASTM A312 / ASME SA-312 TP304L
end

material 1127
name SS 316
stands-for SA-312 TP316 pipe
class 3
kind 0
density 8238 | [I] AISI 316
conductivity 300:13.4 400:15.2 600:18.3 800:21.3 1000:24.2 | [I] AISI 316
expansion 293:16.0 | [ASM] type 316, 0-100 degC
modulus 293:193 | [ASM] type 316
yield 30 ksi | ASTM A312 / ASME SA-312 TP316
tensile 75 ksi | ASTM A312 / ASME SA-312 TP316
end

material 1129
name SS 316L
stands-for SA-312 TP316L pipe
class 3
kind 0
density 8238 | [I] AISI 316 (316L taken with 316)
conductivity 300:13.4 400:15.2 600:18.3 800:21.3 1000:24.2 | [I] AISI 316 (316L taken with 316)
yield 25 ksi | ASTM A312 / ASME SA-312 TP316L
tensile 70 ksi | ASTM A312 / ASME SA-312 TP316L
end

material 1131
name SS 347
stands-for SA-312 TP347 pipe
class 3
kind 0
density 7978 | [I] AISI 347
conductivity 300:14.2 400:15.8 600:18.9 800:21.9 1000:24.7 | [I] AISI 347
yield 30 ksi | ASTM A312 / ASME SA-312 TP347
tensile 75 ksi | ASTM A312 / ASME SA-312 TP347
end

material 1294
name SS 321
stands-for SA-312 TP321 pipe
class 3
kind 0
density 7900 | [ASM] type 321
conductivity 373:16.1 | [ASM] type 321, at 100 degC
yield 30 ksi | ASTM A312 / ASME SA-312 TP321
tensile 75 ksi | ASTM A312 / ASME SA-312 TP321
end

material 1133
name SS 310S
stands-for SA-312 TP310S pipe
class 3
kind 0
density 8000 | [ASM] type 310
conductivity 373:14.2 | [ASM] type 310, at 100 degC
yield 30 ksi | ASTM A312 / ASME SA-312 TP310S
tensile 75 ksi | ASTM A312 / ASME SA-312 TP310S
end

material 5009
name SS 309
stands-for SA-312 TP309S pipe
class 3
kind 0
density 8000 | [ASM] type 309
conductivity 373:15.6 | [ASM] type 309, at 100 degC
yield 30 ksi | ASTM A312 / ASME SA-312 TP309S
tensile 75 ksi | ASTM A312 / ASME SA-312 TP309S
end

material 5085
name 25Cr-12Ni steel
stands-for SA-351 Grade CH20 casting
class 3
kind 0
density 8000 | [ASM] type 309 (25Cr-12Ni), the wrought equivalent
conductivity 373:15.6 | [ASM] type 309 (25Cr-12Ni), at 100 degC
yield 30 ksi | ASTM A351 / ASME SA-351 Grade CH20
tensile 70 ksi | ASTM A351 / ASME SA-351 Grade CH20
end

material 4887
name SS 317
stands-for SA-312 TP317 pipe
class 3
kind 0
density 8000 | [ASM] type 317
conductivity 373:16.3 | [ASM] type 317, at 100 degC
yield 30 ksi | ASTM A312 / ASME SA-312 TP317
tensile 75 ksi | ASTM A312 / ASME SA-312 TP317
end

material 1136
name SS 410
stands-for SA-268 TP410 tube
class 3
kind 0
density 7800 | [ASM] type 410
conductivity 373:24.9 | [ASM] type 410, at 100 degC
expansion 293:9.9 | [ASM] type 410, 0-100 degC
modulus 293:200 | [ASM] type 410
yield 30 ksi | ASTM A268 / ASME SA-268 TP410
tensile 60 ksi | ASTM A268 / ASME SA-268 TP410
end

material 4212
name 12Cr steel
stands-for SA-240 Type 410S plate
class 3
kind 0
density 7800 | [ASM] type 410S
conductivity 373:24.9 | [ASM] type 410S, at 100 degC
yield 30 ksi | ASTM A240 / ASME SA-240 Type 410S
tensile 60 ksi | ASTM A240 / ASME SA-240 Type 410S
end

material 4233
name SS 429
stands-for SA-268 TP429 tube
class 3
kind 0
density 7800 | [ASM] type 429
conductivity 373:25.6 | [ASM] type 429, at 100 degC
yield 35 ksi | ASTM A268 / ASME SA-268 TP429
tensile 60 ksi | ASTM A268 / ASME SA-268 TP429
end

material 4237
name SS 430
stands-for SA-268 TP430 tube
class 3
kind 0
density 7800 | [ASM] type 430
conductivity 373:26.1 | [ASM] type 430, at 100 degC
expansion 293:10.4 | [ASM] type 430, 0-100 degC
modulus 293:200 | [ASM] type 430
yield 35 ksi | ASTM A268 / ASME SA-268 TP430
tensile 60 ksi | ASTM A268 / ASME SA-268 TP430
end

material 1135
name SS XM-27
stands-for SA-268 TPXM-27 tube
class 3
kind 0
density 7670 | [ASM] 26Cr-1Mo ferritic stainless steel (XM-27)
conductivity 373:16.7 | [ASM] 26Cr-1Mo ferritic stainless steel (XM-27), at 100 degC
yield 40 ksi | ASTM A268 / ASME SA-268 TPXM-27
tensile 65 ksi | ASTM A268 / ASME SA-268 TPXM-27
end

material 1445
name 22Cr-5Ni-3Mo duplex
stands-for SA-790 S31803 pipe
class 3
kind 0
density 7805 | [PRD] duplex 2205 (S31803)
conductivity 293:19.0 | [PRD] duplex 2205 (S31803), at 20 degC
yield 65 ksi | ASTM A790 / ASME SA-790 S31803
tensile 90 ksi | ASTM A790 / ASME SA-790 S31803
end

material 6276
name Alloy 904L
stands-for SB-677 N08904 pipe
class 3
kind 0
density 7950 | [PRD] alloy 904L (N08904)
conductivity 293:11.5 | [PRD] alloy 904L (N08904), at 20 degC
yield 31 ksi | ASTM B677 / ASME SB-677 N08904
tensile 71 ksi | ASTM B677 / ASME SB-677 N08904
end

material 1255
name Alloy 20
stands-for SB-464 N08020 pipe
class 3
kind 0
density 8080 | [PRD] alloy 20Cb-3 (N08020)
conductivity 293:12.3 | [PRD] alloy 20Cb-3 (N08020), at 20 degC
yield 35 ksi | ASTM B464 / ASME SB-464 N08020
tensile 80 ksi | ASTM B464 / ASME SB-464 N08020
end

material 1152
name Alloy 20Cb-3
stands-for SB-729 N08020 seamless pipe
class 3
kind 0
density 8080 | [PRD] alloy 20Cb-3 (N08020)
conductivity 293:12.3 | [PRD] alloy 20Cb-3 (N08020), at 20 degC
yield 35 ksi | ASTM B729 / ASME SB-729 N08020
tensile 80 ksi | ASTM B729 / ASME SB-729 N08020
end

# ---- nickel and nickel alloys ----------------------------------------------------------------
material 1137
name Nickel 200
stands-for SB-161 N02200 annealed
class 4
kind 0
density 8890 | [ASM] commercially pure nickel 200
conductivity 294:70.2 | [ASM] commercially pure nickel 200, at 21 degC
yield 15 ksi | ASTM B161 / ASME SB-161 N02200 annealed
tensile 55 ksi | ASTM B161 / ASME SB-161 N02200 annealed
end

material 1139
name Nickel 201
stands-for SB-161 N02201 annealed
class 4
kind 0
density 8890 | [ASM] low-carbon nickel 201
conductivity 294:79.3 | [ASM] low-carbon nickel 201, at 21 degC
yield 12 ksi | ASTM B161 / ASME SB-161 N02201 annealed
tensile 50 ksi | ASTM B161 / ASME SB-161 N02201 annealed
end

material 1140
name Alloy 400
stands-for SB-165 N04400 annealed
class 4
kind 0
density 8800 | [ASM] nickel-copper alloy 400
conductivity 294:21.8 | [ASM] nickel-copper alloy 400, at 21 degC
yield 28 ksi | ASTM B165 / ASME SB-165 N04400 annealed
tensile 70 ksi | ASTM B165 / ASME SB-165 N04400 annealed
end

material 1249
name Alloy 600
stands-for SB-163 N06600 annealed
class 4
kind 0
density 8470 | [PRD] nickel-chromium-iron alloy 600
conductivity 294:14.9 | [PRD] nickel-chromium-iron alloy 600, at 21 degC
yield 35 ksi | ASTM B163 / ASME SB-163 N06600 annealed
tensile 80 ksi | ASTM B163 / ASME SB-163 N06600 annealed
end

material 1250
name Alloy 800
stands-for SB-407 N08800 annealed
class 4
kind 0
density 7940 | [PRD] iron-nickel-chromium alloy 800
conductivity 294:11.5 | [PRD] iron-nickel-chromium alloy 800, at 21 degC
yield 30 ksi | ASTM B407 / ASME SB-407 N08800 annealed
tensile 75 ksi | ASTM B407 / ASME SB-407 N08800 annealed
end

material 1251
name Alloy 825
stands-for SB-423 N08825
class 4
kind 0
density 8140 | [PRD] nickel-iron-chromium alloy 825
conductivity 294:11.1 | [PRD] nickel-iron-chromium alloy 825, at 21 degC
yield 35 ksi | ASTM B423 / ASME SB-423 N08825
tensile 85 ksi | ASTM B423 / ASME SB-423 N08825
end

material 5985
name Alloy 625
stands-for SB-444 N06625 Grade 1
class 4
kind 0
density 8440 | [PRD] nickel-chromium-molybdenum alloy 625
conductivity 294:9.8 | [PRD] nickel-chromium-molybdenum alloy 625, at 21 degC
yield 60 ksi | ASTM B444 / ASME SB-444 N06625 Grade 1
tensile 120 ksi | ASTM B444 / ASME SB-444 N06625 Grade 1
end

material 1146
name Alloy B-2
stands-for SB-619 N10665 welded pipe
class 4
kind 0
density 9220 | [PRD] nickel-molybdenum alloy B-2 (N10665)
conductivity 294:11.1 | [PRD] nickel-molybdenum alloy B-2 (N10665), at room temperature
yield 51 ksi | ASTM B619 / ASME SB-619 N10665
tensile 110 ksi | ASTM B619 / ASME SB-619 N10665
end

material 1252
name Alloy C-276
stands-for SB-619 N10276 welded pipe
class 4
kind 0
density 8890 | [PRD] nickel-molybdenum-chromium alloy C-276 (N10276)
conductivity 297:9.8 | [PRD] nickel-molybdenum-chromium alloy C-276 (N10276), at room temperature
yield 41 ksi | ASTM B619 / ASME SB-619 N10276
tensile 100 ksi | ASTM B619 / ASME SB-619 N10276
end

material 1253
name Alloy G-3
stands-for SB-619 N06985 welded pipe
class 4
kind 0
density 8300 | [PRD] nickel-chromium-iron-molybdenum alloy G-3 (N06985)
conductivity 294:10.0 | [PRD] nickel-chromium-iron-molybdenum alloy G-3 (N06985), at room temperature
yield 35 ksi | ASTM B619 / ASME SB-619 N06985
tensile 90 ksi | ASTM B619 / ASME SB-619 N06985
end

# ---- copper and copper alloys ----------------------------------------------------------------
material 1436
name Copper C12200
stands-for SB-111 C12200 annealed
class 5
kind 0
density 8940 | [CDA] C12200 phosphorus-deoxidized copper
conductivity 293:339 | [CDA] C12200 phosphorus-deoxidized copper, at 20 degC
expansion 293:17.7 | [CDA] C12200, 20-300 degC
modulus 293:115 | [CDA] C12200
yield 9 ksi | ASTM B111 / ASME SB-111 C12200 O61
tensile 30 ksi | ASTM B111 / ASME SB-111 C12200 O61
end

material 1259
name CuNi 70/30
stands-for SB-111 C71500 annealed
class 5
kind 0
density 8940 | [CDA] C71500 copper-nickel 30 %
conductivity 293:29 | [CDA] C71500 copper-nickel 30 %, at 20 degC
yield 18 ksi | ASTM B111 / ASME SB-111 C71500 O61
tensile 52 ksi | ASTM B111 / ASME SB-111 C71500 O61
end

material 1258
name CuNi 90/10
stands-for SB-111 C70600 annealed
class 5
kind 0
density 8940 | [CDA] C70600 copper-nickel 10 %
conductivity 293:40 | [CDA] C70600 copper-nickel 10 %, at 20 degC
yield 15 ksi | ASTM B111 / ASME SB-111 C70600 O61
tensile 40 ksi | ASTM B111 / ASME SB-111 C70600 O61
end

material 1157
name Silicon bronze C65500
stands-for SB-315 C65500 annealed
class 5
kind 0
density 8530 | [CDA] C65500 high-silicon bronze A
conductivity 293:36 | [CDA] C65500 high-silicon bronze A, at 20 degC
yield 15 ksi | ASTM B315 / ASME SB-315 C65500
tensile 50 ksi | ASTM B315 / ASME SB-315 C65500
end

material 1257
name Naval brass C46400
stands-for SB-171 C46400 plate
class 5
kind 0
density 8410 | [CDA] C46400 naval brass
conductivity 293:116 | [CDA] C46400 naval brass, at 20 degC
yield 20 ksi | ASTM B171 / ASME SB-171 C46400
tensile 50 ksi | ASTM B171 / ASME SB-171 C46400
end

material 1263
name Al bronze C61400
stands-for SB-171 C61400 plate
class 5
kind 0
density 7890 | [CDA] C61400 aluminium bronze D
conductivity 293:67 | [CDA] C61400 aluminium bronze D, at 20 degC
yield 30 ksi | ASTM B171 / ASME SB-171 C61400
tensile 70 ksi | ASTM B171 / ASME SB-171 C61400
end

material 1438
name Al brass C68700
stands-for SB-111 C68700 annealed
class 5
kind 0
density 8330 | [CDA] C68700 arsenical aluminium brass
conductivity 293:100 | [CDA] C68700 arsenical aluminium brass, at 20 degC
yield 18 ksi | ASTM B111 / ASME SB-111 C68700 O61
tensile 50 ksi | ASTM B111 / ASME SB-111 C68700 O61
end

material 1437
name Admiralty C44300
stands-for SB-111 C44300 annealed
class 5
kind 0
density 8530 | [CDA] C44300 arsenical admiralty brass
conductivity 293:111 | [CDA] C44300 arsenical admiralty brass, at 20 degC
yield 15 ksi | ASTM B111 / ASME SB-111 C44300 O61
tensile 45 ksi | ASTM B111 / ASME SB-111 C44300 O61
end

material 5754
name Ni-Al bronze C63000
stands-for SB-171 C63000 plate
class 5
kind 0
density 7580 | [CDA] C63000 nickel-aluminium bronze
conductivity 293:39.1 | [CDA] C63000 nickel-aluminium bronze, at 20 degC
yield 36 ksi | ASTM B171 / ASME SB-171 C63000
tensile 90 ksi | ASTM B171 / ASME SB-171 C63000
end

material 5664
name Muntz metal C36500
stands-for SB-171 C36500 plate
class 5
kind 0
density 8390 | [CDA] C36500 leaded Muntz metal
conductivity 293:123 | [CDA] C36500 leaded Muntz metal, at 20 degC
yield 20 ksi | ASTM B171 / ASME SB-171 C36500
tensile 50 ksi | ASTM B171 / ASME SB-171 C36500
end

# ---- aluminium alloys ------------------------------------------------------------------------
material 5290
name Aluminum 3003
stands-for SB-234 3003-H14 tube
class 6
kind 0
density 2730 | [ASM] 3003
conductivity 298:159 | [ASM] 3003-H14, at 25 degC
yield 17 ksi | ASTM B234 / ASME SB-234 3003-H14
tensile 20 ksi | ASTM B234 / ASME SB-234 3003-H14
end

material 1361
name Aluminum 6061
stands-for SB-241 6061-T6 pipe
class 6
kind 0
density 2700 | [ASM] 6061
conductivity 298:167 | [ASM] 6061-T6, at 25 degC
expansion 293:23.6 | [ASM] 6061, 20-100 degC
modulus 293:68.9 | [ASM] 6061
yield 35 ksi | ASTM B241 / ASME SB-241 6061-T6
tensile 38 ksi | ASTM B241 / ASME SB-241 6061-T6
end

material 5219
name Aluminum 1060
stands-for SB-209 1060-H14 sheet and plate
class 6
kind 0
density 2705 | [ASM] 1060
conductivity 298:234 | [ASM] 1060, at 25 degC
yield 11 ksi | ASTM B209 / ASME SB-209 1060-H14
tensile 14 ksi | ASTM B209 / ASME SB-209 1060-H14
end

# ---- titanium, zirconium, tantalum -----------------------------------------------------------
material 1154
name Titanium Gr 2
stands-for SB-338 Grade 2 tube
class 7
kind 0
density 4500 | [I] titanium
conductivity 100:30.5 200:24.5 300:21.9 400:20.4 600:19.4 800:19.7 1000:20.7 1200:22.0 1500:24.5 | [I] titanium
expansion 293:8.6 | [ASM] commercially pure titanium, 0-100 degC
modulus 293:105 | [ASM] commercially pure titanium
yield 40 ksi | ASTM B338 / ASME SB-338 Grade 2
tensile 50 ksi | ASTM B338 / ASME SB-338 Grade 2
end

material 1453
name Zirconium 702
stands-for SB-658 R60702 pipe
class 7
kind 0
density 6570 | [I] zirconium
conductivity 100:33.2 200:25.2 300:22.7 400:21.6 600:20.7 800:21.6 1000:23.7 1200:26.0 1500:28.8 | [I] zirconium
yield 30 ksi | ASTM B658 / ASME SB-658 R60702
tensile 55 ksi | ASTM B658 / ASME SB-658 R60702
end

material 1364
name Tantalum
stands-for SB-521 R05200 annealed tube
class 7
kind 0
density 16600 | [I] tantalum
conductivity 100:59.2 200:57.5 300:57.5 400:57.8 600:58.6 800:59.4 1000:60.2 1200:61.0 1500:62.2 | [I] tantalum
yield 20 ksi | ASTM B521 / ASME SB-521 R05200 annealed
tensile 30 ksi | ASTM B521 / ASME SB-521 R05200 annealed
end

# ---- ceramics --------------------------------------------------------------------------------
material 1365
name Sintered SiC
stands-for sintered alpha silicon carbide (no specified strengths)
class 8
kind 51
density 3160 | [M] sintered alpha-SiC
conductivity 293:114 | [M] sintered alpha-SiC, at 20 degC
end
)TABLE";

}  // namespace wymo
