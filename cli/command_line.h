#pragma once
// The command line of zel: conversion options by the windowed program's rules,
// plus the long options of a console tool.
#include <string>
#include <vector>

#include "engine/conv_settings.h"

namespace zel::cli {

enum class ZelMode { Filter, Convert, Guess, Help, Version };

struct ZelCommand {
  ZelMode mode = ZelMode::Filter;
  ConvSettings settings;            // starts at the defaults; stored settings are never read
  std::vector<std::string> files;   // FILE arguments in order ("-" is standard input)
  std::string outputFile;           // the argument after the last -O
  bool conversionOptionGiven = false;
};

struct ParseOutcome {
  ZelCommand command;
  std::string error;  // a usage error, empty when the command line is good
};

ParseOutcome ParseZelArguments(const std::vector<std::string>& args);

// The usage text printed by --help.
const char* UsageText();

}  // namespace zel::cli
