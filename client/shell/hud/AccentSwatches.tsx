import type { KeyboardEvent } from 'react';

export interface AccentOption {
  id: string;
  label: string;
  hue: number;
  saturation: number;
}

export interface AccentSwatchesProps {
  accents: readonly AccentOption[];
  current: string;
  onChoose(id: string): void;
  /** The top bar drops them on small screens, where the account menu still offers them. */
  hideOnSmallScreens: boolean;
}

const GROUP_LABEL = 'Cor do tesseract';

/** How far each key moves the choice through the ring of swatches; Home and End go to the ends. */
const ARROW_STEPS: Readonly<Record<string, number>> = { ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1 };

function indexAfterKey(key: string, index: number, count: number): number | null {
  if (key === 'Home') return 0;
  if (key === 'End') return count - 1;
  const step = ARROW_STEPS[key];
  return step === undefined ? null : (index + step + count) % count;
}

/**
 * One round swatch per accent colour of the tesseract, as one radio group: a single tab stop on
 * the chosen colour, and the arrows choose the next one (the hub leaves keys a control handled).
 */
export function AccentSwatches({ accents, current, onChoose, hideOnSmallScreens }: AccentSwatchesProps) {
  const chosen = Math.max(
    0,
    accents.findIndex((accent) => accent.id === current),
  );
  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    const next = indexAfterKey(event.key, chosen, accents.length);
    if (next === null) return;
    event.preventDefault();
    onChoose(accents[next]!.id);
    event.currentTarget.querySelectorAll<HTMLElement>('[role="radio"]')[next]?.focus();
  };
  return (
    <div
      className={hideOnSmallScreens ? 'swatches hide-sm' : 'swatches'}
      role="radiogroup"
      aria-label={GROUP_LABEL}
      onKeyDown={onKeyDown}
    >
      {accents.map((accent, index) => (
        <button
          key={accent.id}
          type="button"
          role="radio"
          className={index === chosen ? 'swatch is-on' : 'swatch'}
          aria-checked={index === chosen}
          aria-label={accent.label}
          tabIndex={index === chosen ? 0 : -1}
          title={`${GROUP_LABEL}: ${accent.label}`}
          style={{ background: `hsl(${accent.hue} ${accent.saturation}% 62%)` }}
          onClick={() => onChoose(accent.id)}
        />
      ))}
    </div>
  );
}
