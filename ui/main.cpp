/*
 * Hands the process arguments to run_program and returns its exit code.
 */
#include "ui/program.hpp"

int main(int argc, char** argv)
{
    return ohmweave::run_program(argc, argv);
}
