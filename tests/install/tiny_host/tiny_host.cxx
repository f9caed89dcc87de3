// Imports an input deck and checks it through the installed engine; prints what came back.
// "tiny_host DECK public" answers databank components from the public component data; a third
// argument names the run folder (the deck is expected in it, so that the import's run files land
// there too). The first message is also printed as readable text.
#include <iostream>
#include <string_view>

#include "wymo/engine.h"
#include "wymo/host_case.h"
#include "wymo/host_monitor.h"
#include "wymo/messages.h"
#include "wymo/variable_maps.h"

namespace {
class Monitor : public wymo::HostMonitor {
public:
    void WinMon(std::string_view key, std::string_view line) override {
        std::cout << "monitor " << key << " " << line << "\n";
    }
    void QTVWinMsg(int32_t number, int32_t type, std::string_view text) override {
        std::cout << "message " << number << " " << type << "\n";
        if (!described) std::cout << "described " << wymo::describe_message(number, type, text) << "\n";
        described = true;
        if (type == 1 || type == 3) ++errors;  // types 1 and 3 are errors
    }
    int errors = 0;
    bool described = false;
};
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) return 2;
    Monitor monitor;
    wymo::Engine engine(&monitor);
    if (argc == 4) engine.SetRunFolder(std::string(argv[3]) + "/");
    if (argc >= 3 && std::string_view(argv[2]) == "public")
        engine.UseComponentDatabank(wymo::Engine::DatabankChoice::Public);
    wymo::ScalarMap scalars;
    wymo::ArrayMap arrays;
    wymo::prepare_host_maps(scalars, arrays);
    engine.ImportZRI(argv[1], &scalars, &arrays);
    const wymo::ScalarLink* t = scalars["TempInTS"];
    std::cout << "TempInTS " << (t ? t->value().text : "none") << "\n";
    engine.TransferData(&scalars, &arrays);
    const bool checked = engine.CheckData(&scalars, &arrays);
    std::cout << "checked " << checked << "\n";
    std::cout << "input errors " << monitor.errors << "\n";
    return 0;
}
