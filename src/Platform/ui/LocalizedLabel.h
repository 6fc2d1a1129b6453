#pragma once

#include "Platform/core/Text.h"
#include "Platform/scene/Component.h"

namespace Platform {

/// Keeps the label on its node showing a term in the player's language.
class LocalizedLabel : public Component {
public:
  const std::string& Term() const { return term; }
  /// Keeps the arguments.
  void SetTerm(std::string value);
  /// The values for the text's "{0}", "{1}" and so on.
  template <class... Args>
  void SetArguments(const Args&... values) {
    arguments = {FormatArgument(values)...};
    Show();
  }

  DESCRIBE(LocalizedLabel, term)

private:
  void OnEnable() override;
  void OnDisable() override;
  void Show();

  std::string term;
  std::vector<FormatArgument> arguments;
  std::string shownLanguage;
};

}  // namespace Platform
