#pragma once
// The peak resident memory of the smoke run once the first game screen was painted in full: the
// kernel's high-water mark of this process (VmHWM), which the run holds to a limit.
namespace qz7::smoke {

class PeakMemory {
  public:
    long limit_mb = 0;  // none checked when 0
    long measured_mb = -1;

    // Reads the mark and reports it with the limit.
    void measure();
    bool ok() const { return limit_mb == 0 || (measured_mb >= 0 && measured_mb <= limit_mb); }
};

}  // namespace qz7::smoke
