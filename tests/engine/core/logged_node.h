#pragma once

#include <string>
#include <utility>
#include <vector>

// A node or scene that writes its life-cycle calls ("<name> enter", "finished", "exit",
// "cleanup") to a shared log, so a test can check the order the engine calls them in.
template <typename Base>
class Logged : public Base {
 public:
  static Logged* create(std::vector<std::string>* log, std::string name) {
    auto* node = new Logged(log, std::move(name));
    node->init();
    node->autorelease();
    return node;
  }
  void onEnter() override {
    Base::onEnter();
    log_->push_back(name_ + " enter");
  }
  void onEnterTransitionDidFinish() override {
    Base::onEnterTransitionDidFinish();
    log_->push_back(name_ + " finished");
  }
  void onExit() override {
    Base::onExit();
    log_->push_back(name_ + " exit");
  }
  void cleanup() override {
    Base::cleanup();
    log_->push_back(name_ + " cleanup");
  }

 private:
  Logged(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
  std::vector<std::string>* log_;
  std::string name_;
};
