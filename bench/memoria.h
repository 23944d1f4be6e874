#pragma once

// The peak resident memory of the benchmark program, for the figures that
// say whether a piece of work grows with its rows.

// Starts the peak over from what the process holds now; the growth of the
// peak since then, in megabytes, through crescimentoMB.
class PicoMemoria {
public:
    PicoMemoria();
    double crescimentoMB() const;

private:
    long inicialKB;
};
