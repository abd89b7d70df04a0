#pragma once
// The four sweeps of the ships' protective moves, in the order the phase runs them: transports in port
// unload, damaged ships and idle transports make for a safe port, threatened warships leave the open
// sea, and ships leave ports that enemy troops stand beside.
namespace qz7 {

class MainWindow;
class PhaseProgress;

void unload_transports_in_port(MainWindow& w, PhaseProgress& progress);
void send_damaged_ships_to_port(MainWindow& w, PhaseProgress& progress);
void withdraw_threatened_warships(MainWindow& w, PhaseProgress& progress);
void clear_touched_ports(MainWindow& w, PhaseProgress& progress);

}  // namespace qz7
