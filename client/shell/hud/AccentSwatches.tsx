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

/** One round swatch per accent colour of the tesseract; the chosen one is outlined. */
export function AccentSwatches({ accents, current, onChoose, hideOnSmallScreens }: AccentSwatchesProps) {
  return (
    <div className={hideOnSmallScreens ? 'swatches hide-sm' : 'swatches'} role="radiogroup" aria-label={GROUP_LABEL}>
      {accents.map((accent) => (
        <button
          key={accent.id}
          type="button"
          role="radio"
          className={accent.id === current ? 'swatch is-on' : 'swatch'}
          aria-checked={accent.id === current}
          aria-label={accent.label}
          title={`${GROUP_LABEL}: ${accent.label}`}
          style={{ background: `hsl(${accent.hue} ${accent.saturation}% 62%)` }}
          onClick={() => onChoose(accent.id)}
        />
      ))}
    </div>
  );
}
