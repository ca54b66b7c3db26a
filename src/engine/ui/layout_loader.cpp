/*
 * Builds live widgets from a layout file or its text. load() reads the bytes and passes them to
 * loadFromString(), which has the document checked in full, preloads its picture files and lets
 * build() create the tree depth first. A bad document therefore ends in null before any widget
 * exists, while a picture that fails only costs its widget that picture. collectPictureFiles()
 * must name the same pictures as makeWidget() loads, so a new widget kind or picture field needs a
 * change in both.
 */
#include "engine/ui/layout_loader.h"

#include "engine/base/log.h"
#include "engine/res/file_loader.h"
#include "engine/res/texture_cache.h"
#include "engine/ui/atlas_label.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_document.h"

namespace engine {
namespace {

// A widget without a name is logged by its tag, "tag -1" if it has neither.
std::string widgetLabel(const WidgetDef& def) {
  return def.name.empty() ? "tag " + std::to_string(def.tag) : "\"" + def.name + "\"";
}

void warnPicture(const std::string& file, const WidgetDef& def, const PictureDef& picture) {
  log("LayoutLoader: %s: picture %s of widget %s cannot be loaded", file.c_str(),
      picture.name.c_str(), widgetLabel(def).c_str());
}

// Creates the widget with what only its kind has; build() then applies the fields all kinds share.
// The result can be null, which build() passes on.
RefPtr<Widget> makeWidget(const WidgetDef& def, const std::string& file) {
  switch (def.kind) {
    case WidgetDef::Kind::Button: {
      RefPtr<Button> button = Button::create();
      // Pairs each picture with its loading method, so all three share one check and one warning.
      const std::pair<const PictureDef*, bool (Button::*)(const std::string&, TextureResType)>
          pictures[] = {{&def.normal, &Button::loadTextureNormal},
                        {&def.pressed, &Button::loadTexturePressed},
                        {&def.disabled, &Button::loadTextureDisabled}};
      for (const auto& [picture, load] : pictures) {
        // An empty name means the document gave no picture, so nothing is loaded or warned about.
        if (picture->name.empty()) continue;
        if (!((*button).*load)(picture->name, picture->type)) warnPicture(file, def, *picture);
      }
      button->setEnabled(def.enabled);
      return button;
    }
    case WidgetDef::Kind::ImageView: {
      RefPtr<ImageView> view = ImageView::create();
      if (!def.picture.name.empty() && !view->loadTexture(def.picture.name, def.picture.type)) {
        warnPicture(file, def, def.picture);
      }
      return view;
    }
    case WidgetDef::Kind::AtlasLabel: {
      RefPtr<AtlasLabel> label = AtlasLabel::create(def.text, def.atlas.file, def.atlas.glyphWidth,
                                                    def.atlas.glyphHeight, def.atlas.first);
      if (label && !label->hasAtlas()) {
        warnPicture(file, def, PictureDef{def.atlas.file, TextureResType::Local});
      }
      return label;
    }
    case WidgetDef::Kind::Widget:
      break;
  }
  return Widget::create();
}

RefPtr<Widget> build(const WidgetDef& def, const std::string& file) {
  RefPtr<Widget> widget = makeWidget(def, file);
  if (!widget) return nullptr;
  widget->setName(def.name);
  widget->setTag(def.tag);
  widget->setAnchorPoint(def.anchor);
  // A size given for an AtlasLabel is not applied. On an ImageView this call comes after the
  // picture has loaded and stops later pictures from changing the size.
  if (def.size && def.kind != WidgetDef::Kind::AtlasLabel) widget->setContentSize(*def.size);
  widget->setPosition(def.position);
  widget->setScaleX(def.scale.x);
  widget->setScaleY(def.scale.y);
  widget->setRotation(def.rotation);
  widget->setVisible(def.visible);
  widget->setOpacity(def.opacity);
  widget->setLocalZOrder(def.z);
  // With no "touchable" in the document only a Button takes touches; an explicit value wins for
  // every kind.
  widget->setTouchEnabled(def.touchable.value_or(def.kind == WidgetDef::Kind::Button));
  widget->setSwallowTouches(def.swallow);
  for (const WidgetDef& childDef : def.children) {
    RefPtr<Widget> child = build(childDef, file);
    // A child that could not be made is left out with its subtree, and its siblings are still
    // added.
    if (child) widget->addChild(child, childDef.z);
  }
  return widget;
}

// The pictures of files that building the tree loads through the texture
// cache, in the order it loads them.
void collectPictureFiles(const WidgetDef& def, std::vector<std::string>& files) {
  auto add = [&files](const PictureDef& picture) {
    // Sprite frames are left out, as their names are not picture files.
    if (!picture.name.empty() && picture.type == TextureResType::Local) {
      files.push_back(picture.name);
    }
  };
  switch (def.kind) {
    case WidgetDef::Kind::Button:
      add(def.normal);
      add(def.pressed);
      add(def.disabled);
      break;
    case WidgetDef::Kind::ImageView:
      add(def.picture);
      break;
    case WidgetDef::Kind::AtlasLabel:
      add(PictureDef{def.atlas.file, TextureResType::Local});
      break;
    case WidgetDef::Kind::Widget:
      break;
  }
  // Children come after the widget's own pictures, as in build(). A file used twice is listed
  // twice.
  for (const WidgetDef& child : def.children) collectPictureFiles(child, files);
}

}  // namespace

RefPtr<Widget> LayoutLoader::load(const std::string& file) {
  const Data data = FileLoader::shared().getData(file, true);
  // An empty file is treated like one that cannot be read.
  if (data.empty()) {
    log("LayoutLoader: %s: cannot be read", file.c_str());
    return nullptr;
  }
  return loadFromString(data.view(), file);
}

std::vector<std::string> LayoutLoader::pictureFiles(const std::string& file) {
  std::vector<std::string> pictures;
  const Data data = FileLoader::shared().getDataQuietly(file);
  if (data.empty()) return pictures;
  std::string error;
  if (const std::optional<WidgetDef> def = readLayoutDocument(data.view(), error)) {
    collectPictureFiles(*def, pictures);
  }
  return pictures;
}

RefPtr<Widget> LayoutLoader::loadFromString(std::string_view json, const std::string& nameForLog) {
  std::string error;
  const std::optional<WidgetDef> def = readLayoutDocument(json, error);
  if (!def) {
    log("LayoutLoader: %s: %s", nameForLog.c_str(), error.c_str());
    return nullptr;
  }
  // A screen's pictures are decoded together on all cores before the tree
  // takes them from the cache one by one: a menu is shown sooner.
  std::vector<std::string> pictures;
  collectPictureFiles(*def, pictures);
  if (!pictures.empty()) TextureCache::shared().preloadImages(pictures);
  return build(*def, nameForLog);
}

}  // namespace engine
