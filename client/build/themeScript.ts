import { SUPPORT_WINDOW_PREFIX } from '../core/window/supportWindowName.ts';
import { ACCENTS, THEMES } from '../shell/theme/themes.ts';
import { ACCENT_KEY, THEME_KEY } from '../shell/storageKeys.ts';

/**
 * The inline script that runs before the first paint: it puts the stored theme and accent on the
 * root element so that the page never flashes in the wrong colours. It reads storage the way the
 * storage facade does (session storage in a support window) and falls back to the first theme and
 * accent on any unknown value or storage failure. The host allows it by its hash, so its text
 * must not depend on anything but these tables.
 */
export function themeScript(): string {
  const themes = Object.fromEntries(THEMES.map((t) => [t.id, [t.themeColor, t.colorScheme]]));
  const accents = Object.fromEntries(ACCENTS.map((a) => [a.id, [a.hue, a.saturation]]));
  const json = JSON.stringify;
  return [
    '(function(){',
    `var T=${json(themes)},A=${json(accents)},own=Object.prototype.hasOwnProperty,t,a;`,
    'try{',
    `var s=window.name.indexOf(${json(SUPPORT_WINDOW_PREFIX)})===0?sessionStorage:localStorage;`,
    `t=s.getItem(${json(THEME_KEY)});a=s.getItem(${json(ACCENT_KEY)});`,
    '}catch(e){}',
    `if(!own.call(T,t))t=${json(THEMES[0].id)};`,
    `if(!own.call(A,a))a=${json(ACCENTS[0].id)};`,
    'try{',
    'var d=document.documentElement,m=document.querySelector(\'meta[name="theme-color"]\');',
    'd.dataset.theme=t;d.dataset.accent=a;d.style.colorScheme=T[t][1];',
    'd.style.setProperty("--h",String(A[a][0]));d.style.setProperty("--s",A[a][1]+"%");',
    'if(m)m.setAttribute("content",T[t][0]);',
    '}catch(e){}',
    '})();',
  ].join('');
}
