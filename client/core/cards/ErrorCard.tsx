import { FramedCard } from './FramedCard';

const DEFAULT_TITLE = 'Não foi possível carregar os dados.';

export interface ErrorCardProps {
  /** The failure's own text, shown small under the advice. */
  detail?: string;
  /** Offers "Tentar novamente" when given. */
  onRetry?: () => void;
  title?: string;
}

export function ErrorCard({ detail, onRetry, title = DEFAULT_TITLE }: ErrorCardProps) {
  return (
    <FramedCard tone="red" title="erro de conexão">
      <div className="error-card" role="alert">
        <p className="error-card-title">{title}</p>
        <p className="error-card-advice">Verifique sua conexão e tente novamente.</p>
        {detail && <p className="error-card-detail">{detail}</p>}
        {onRetry && (
          <button type="button" className="n-btn n-btn-danger" onClick={onRetry}>
            Tentar novamente
          </button>
        )}
      </div>
    </FramedCard>
  );
}
