#include "engine/ui/layout_loader.h"

#include "engine/base/log.h"
#include "engine/res/file_loader.h"
#include "engine/ui/atlas_label.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_spec.h"

namespace engine {
namespace {

std::string widgetLabel(const WidgetSpec& spec) {
  return spec.name.empty() ? "tag " + std::to_string(spec.tag) : "\"" + spec.name + "\"";
}

void warnPicture(const std::string& file, const WidgetSpec& spec, const PictureSpec& picture) {
  log("LayoutLoader: %s: picture %s of widget %s cannot be loaded", file.c_str(),
      picture.name.c_str(), widgetLabel(spec).c_str());
}

RefPtr<Widget> makeWidget(const WidgetSpec& spec, const std::string& file) {
  switch (spec.kind) {
    case WidgetSpec::Kind::Button: {
      RefPtr<Button> button = Button::create();
      const std::pair<const PictureSpec*, bool (Button::*)(const std::string&, TextureResType)>
          pictures[] = {{&spec.normal, &Button::loadTextureNormal},
                        {&spec.pressed, &Button::loadTexturePressed},
                        {&spec.disabled, &Button::loadTextureDisabled}};
      for (const auto& [picture, load] : pictures) {
        if (picture->name.empty()) continue;
        if (!((*button).*load)(picture->name, picture->type)) warnPicture(file, spec, *picture);
      }
      button->setEnabled(spec.enabled);
      return button;
    }
    case WidgetSpec::Kind::ImageView: {
      RefPtr<ImageView> view = ImageView::create();
      if (!spec.picture.name.empty() && !view->loadTexture(spec.picture.name, spec.picture.type)) {
        warnPicture(file, spec, spec.picture);
      }
      return view;
    }
    case WidgetSpec::Kind::AtlasLabel: {
      RefPtr<AtlasLabel> label =
          AtlasLabel::create(spec.text, spec.atlas.file, spec.atlas.glyphWidth,
                             spec.atlas.glyphHeight, spec.atlas.first);
      if (label && !label->hasAtlas()) {
        warnPicture(file, spec, PictureSpec{spec.atlas.file, TextureResType::Local});
      }
      return label;
    }
    case WidgetSpec::Kind::Widget:
      break;
  }
  return Widget::create();
}

RefPtr<Widget> build(const WidgetSpec& spec, const std::string& file) {
  RefPtr<Widget> widget = makeWidget(spec, file);
  if (!widget) return nullptr;
  widget->setName(spec.name);
  widget->setTag(spec.tag);
  widget->setAnchorPoint(spec.anchor);
  if (spec.size && spec.kind != WidgetSpec::Kind::AtlasLabel) widget->setContentSize(*spec.size);
  widget->setPosition(spec.position);
  widget->setScaleX(spec.scale.x);
  widget->setScaleY(spec.scale.y);
  widget->setRotation(spec.rotation);
  widget->setVisible(spec.visible);
  widget->setOpacity(spec.opacity);
  widget->setLocalZOrder(spec.z);
  widget->setTouchEnabled(spec.touchable.value_or(spec.kind == WidgetSpec::Kind::Button));
  widget->setSwallowTouches(spec.swallow);
  for (const WidgetSpec& childSpec : spec.children) {
    RefPtr<Widget> child = build(childSpec, file);
    if (child) widget->addChild(child, childSpec.z);
  }
  return widget;
}

}  // namespace

RefPtr<Widget> LayoutLoader::load(const std::string& file) {
  const Data data = FileLoader::shared().getData(file, true);
  if (data.empty()) {
    log("LayoutLoader: %s: cannot be read", file.c_str());
    return nullptr;
  }
  return loadFromString(data.view(), file);
}

RefPtr<Widget> LayoutLoader::loadFromString(std::string_view json, const std::string& nameForLog) {
  std::string error;
  const std::optional<WidgetSpec> spec = readLayoutSpec(json, error);
  if (!spec) {
    log("LayoutLoader: %s: %s", nameForLog.c_str(), error.c_str());
    return nullptr;
  }
  return build(*spec, nameForLog);
}

}  // namespace engine
