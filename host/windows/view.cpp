#include "view.h"

Project projectFrom(const std::wstring& dataFolder, std::vector<std::string> arguments) {
  return Project{dataFolder + L"\\app.dll", std::move(arguments)};
}
