// The menu More: what a move does not need, one click away. It owns whether the menu is open and
// where its panel stands: inside the window on every screen, below its button and never over
// it, scrolling inside itself where the window is low. It closes on Escape, on a click outside
// it, once the focus leaves it, and once a button in it is pressed (but for the zoom's).
"use strict";

const Menu = (function () {
  const { $ } = Given;
  const menu = $("menu");
  const summary = menu.querySelector("summary");
  const panel = menu.querySelector(".menu-panel");
  const margin = 8;  // px kept clear of the window's edges

  // Places the open panel in the window: its right edge under the button's where it fits, or
  // as far right as it fits; below the button, as high as the window leaves.
  function place() {
    if (!menu.open) return;
    panel.style.maxHeight = "";
    const button = summary.getBoundingClientRect();
    const width = Math.min(panel.offsetWidth, innerWidth - 2 * margin);
    const left = Math.max(margin, Math.min(button.right - width, innerWidth - margin - width));
    const top = button.bottom + 4;
    panel.style.left = left + "px";
    panel.style.top = top + "px";
    panel.style.maxHeight = Math.max(innerHeight - top - margin, 96) + "px";
  }

  // Closes the menu; answers whether it was open. The focus, where it was in the panel, goes
  // back to the button.
  function close() {
    if (!menu.open) return false;
    const inside = menu.contains(document.activeElement);
    menu.open = false;
    if (inside) summary.focus();
    return true;
  }

  menu.addEventListener("toggle", place);
  window.addEventListener("resize", place);
  menu.addEventListener("click", (event) => {
    if (event.target.closest(".menu-panel button") && !event.target.closest(".zoom")) close();
  });
  document.addEventListener("pointerdown", (event) => {
    if (menu.open && !menu.contains(event.target)) menu.open = false;
  }, true);
  menu.addEventListener("focusout", (event) => {
    if (menu.open && event.relatedTarget && !menu.contains(event.relatedTarget)) menu.open = false;
  });

  return { close };
}());
