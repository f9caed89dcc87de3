#pragma once
// A scripted insert component for the tests: it records every call, answers the pressure-change
// and coefficient calls from a chosen Fanning factor f and Colburn factor j (so that a curve built
// from its answers must give back exactly those factors), and plays back a list of proposals for
// the selection.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/core.h"
#include "core/heat_transfer/insert_component_blocks.h"

namespace wymo {

struct ScriptedInsertComponent {
    int32_t create_result = 0;
    double fanning = 0.005, colburn = 0.003;
    // Answers of the pressure-change and coefficient calls; a call number (from 1) in
    // `reject_call` is answered with `reject_status` instead.
    int32_t pressure_status = 0, coefficient_status = 0, failure = 0;
    int reject_pressure_call = 0, reject_coefficient_call = 0;
    int32_t reject_status = 4;
    std::string selection_answer = "TI-100";
    int32_t selection_status = 0;
    std::vector<std::string> proposals;  // the rename answers, in order
    int accept_in_round = 0;             // 0 never
    std::vector<InsertPressureCall> pressure_calls;
    std::vector<InsertCoefficientCall> coefficient_calls;
    std::vector<InsertSelectionCall> selection_calls;
    std::vector<std::string> rated;  // designations the acceptance saw
    int renames = 0;

    static std::string text(const InsertName& n) { return std::string(n.data(), n.size()); }

    void install(Core& c) {
        InsertComponentService& s = c.INSERT_COMPONENT_STATE.service;
        s.create = [this] { return create_result; };
        s.pressure_change = [this](const InsertPressureCall& k, int32_t& status, double& result) {
            pressure_calls.push_back(k);
            // Fanning: dp/dx = 4 f (G^2 / 2 rho) / D, G on the flow area as the client forms it.
            const double G = k.mass_flow / (0.25 * 3.14159 * k.bore * k.bore);
            result = -4.0 * fanning * 0.5 * G * G / k.density / k.bore * k.length;
            status = static_cast<int>(pressure_calls.size()) == reject_pressure_call ? reject_status : pressure_status;
            return failure;
        };
        s.coefficient = [this](const InsertCoefficientCall& k, int32_t& status, double& result) {
            coefficient_calls.push_back(k);
            // Colburn: j = St Pr^(2/3), St = h / (G cp).
            const double G = k.mass_flow / (0.25 * 3.14159 * k.bore * k.bore);
            const double Pr = k.bulk_viscosity * k.specific_heat / k.conductivity;
            result = colburn * G * k.specific_heat / std::pow(Pr, 2.0 / 3.0);
            status = static_cast<int>(coefficient_calls.size()) == reject_coefficient_call ? reject_status
                                                                                            : coefficient_status;
            return failure;
        };
        s.selection = [this](const InsertSelectionCall& k, int32_t& status, std::string& name) {
            selection_calls.push_back(k);
            status = selection_status;
            name = selection_answer;
            return failure;
        };
        s.acceptance = [this](const InsertName& n, double, double, int32_t& status, int16_t& flag) {
            rated.push_back(text(n));
            status = 0;
            flag = static_cast<int>(rated.size()) == accept_in_round ? 1 : 0;
            return failure;
        };
        s.rename = [this](double, double, InsertName&, int32_t& status, std::string& next) {
            status = 0;
            next = renames < static_cast<int>(proposals.size()) ? proposals[static_cast<std::size_t>(renames)] : "";
            ++renames;
            return failure;
        };
    }
};

}  // namespace wymo
