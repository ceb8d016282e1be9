#pragma once
// Display rules for configuration fields: an editor shows a field marked with one only while the bool
// field it names is true (ShowIfTrueAttribute) or false (ShowIfFalseAttribute), or the other way round
// with InvertCondition. The game itself never reads them; they mark, next to the fields they belong
// to, which unit ids matter only while their switch is on.

#include <string>
#include <string_view>

namespace hillrace {

class ShowIfTrueAttribute {
  public:
    explicit ShowIfTrueAttribute(std::string_view conditionalPropertyName, bool invertCondition = false)
        : conditionalPropertyName_(conditionalPropertyName), invertCondition_(invertCondition) {}

    const std::string& ConditionalPropertyName() const { return conditionalPropertyName_; }
    void ConditionalPropertyName(std::string name) { conditionalPropertyName_ = std::move(name); }
    bool InvertCondition() const { return invertCondition_; }
    void InvertCondition(bool invert) { invertCondition_ = invert; }

  private:
    std::string conditionalPropertyName_;
    bool invertCondition_;
};

class ShowIfFalseAttribute {
  public:
    explicit ShowIfFalseAttribute(std::string_view conditionalPropertyName, bool invertCondition = false)
        : conditionalPropertyName_(conditionalPropertyName), invertCondition_(invertCondition) {}

    const std::string& ConditionalPropertyName() const { return conditionalPropertyName_; }
    void ConditionalPropertyName(std::string name) { conditionalPropertyName_ = std::move(name); }
    bool InvertCondition() const { return invertCondition_; }
    void InvertCondition(bool invert) { invertCondition_ = invert; }

  private:
    std::string conditionalPropertyName_;
    bool invertCondition_;
};

}  // namespace hillrace
