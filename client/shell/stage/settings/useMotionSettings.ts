import { useState } from 'react';
import { MOTION_KEY, prefersReducedMotion, readSetting, VIVID_KEY, writeSetting } from './stageSettings';
import { useRootTheme } from './useRootTheme';

/** The theme that keeps the tesseract still. */
const STILL_THEME = 'calmo';

export const MotionTexts = {
  stillTheme: 'O tema Claro calmo mantém o tesseract parado. Troque de tema para ter movimento.',
  vividOn: 'Imersão plena: mais luz e movimento.',
  vividOff: 'Imersão suave: o tesseract recua enquanto você lê.',
} as const;

export interface MotionSettings {
  /** Motion as the scene gets it: the setting, unless the theme keeps everything still. */
  moving: boolean;
  vivid: boolean;
  toggleMotion(): void;
  toggleVivid(): void;
}

/** Motion and immersion, stored on the device; each toggle reports its toast through `say`. */
export function useMotionSettings(say: (text: string) => void): MotionSettings {
  const theme = useRootTheme();
  const [motion, setMotion] = useState(() => readSetting<boolean>(MOTION_KEY, !prefersReducedMotion()));
  const [vivid, setVivid] = useState(() => readSetting<boolean>(VIVID_KEY, false));
  return {
    moving: motion && theme !== STILL_THEME,
    vivid,
    toggleMotion: () => {
      if (theme === STILL_THEME) {
        say(MotionTexts.stillTheme);
        return;
      }
      writeSetting(MOTION_KEY, !motion);
      setMotion(!motion);
    },
    toggleVivid: () => {
      writeSetting(VIVID_KEY, !vivid);
      setVivid(!vivid);
      say(vivid ? MotionTexts.vividOff : MotionTexts.vividOn);
    },
  };
}
