/*
 * Hands the arguments and standard streams to Program::Main and returns its exit code.
 */
#include <iostream>

#include "app/Program.h"

int main(int argc, char** argv) { return Program::Main(argc, argv, std::cout, std::cerr); }
