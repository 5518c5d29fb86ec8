import { staleNotice } from './staleNotice';

export interface StaleBannerProps {
  /** When the shown data was read from the server (epoch ms), when known. */
  since?: number | null;
  /** Offers "Tentar agora" when given. */
  onRetry?: () => void;
}

/** Tells the user that a page shows its stored copy because the server could not be read. */
export function StaleBanner({ since, onRetry }: StaleBannerProps) {
  return (
    <div className="stale-banner" role="status">
      <p>{staleNotice(since)}</p>
      {onRetry && (
        <button type="button" className="link-btn stale-retry" onClick={onRetry}>
          Tentar agora
        </button>
      )}
    </div>
  );
}
